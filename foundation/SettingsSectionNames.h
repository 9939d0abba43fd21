#pragma once
// The sections of the settings file that the settings store reads and writes
// itself, named once for the store, its direct sections and its upgrade.
// Other subsystems name their own sections.
namespace settingssection {

constexpr char kSetup[] = "Setup";
constexpr char kScaleSetup[] = "ScaleSetup";
constexpr char kLayouts[] = "Layouts";
constexpr char kConnectors[] = "Connectors";
constexpr char kConnectorUps[] = "Connector-Ups";
constexpr char kConnectorFdx[] = "Connector-Fdx";
constexpr char kPackagingTypes[] = "PackagingTypes";
constexpr char kShipFromLabels[] = "ShipFromLabels";
constexpr char kDisplayDomestic[] = "DisplayDomestic";
constexpr char kDisplayGlobal[] = "DisplayGlobal";
constexpr char kDisplaySpecialService[] = "DisplaySpecialService";
constexpr char kAutoSelectSpecialService[] = "AutoSelectSpecialService";
constexpr char kInternal[] = "Internal";

}  // namespace settingssection

// The label web service that validates addresses: the store's default for an
// absent AddressServer, and what the upgrade writes.
constexpr char kDefaultAddressServer[] = "labelservice.corvana.com";
