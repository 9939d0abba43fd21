#pragma once
// Rating start-up: which rate DLL is bound and how start-up goes on from the
// loaders' answers. The road is decided here from the answers of the steps
// below, so it can be followed without a screen or a real engine; the
// messages go through the framework's message-box seam.
#include <memory>
#include <string>

class CZarvel;

// How start-up goes on after rating was bound (or not).
enum class StartupRoad {
    OpenWindow,  // threads, then the main window
    Windowless,  // threads started and at once stopped; no main window
    EndNow,      // no threads, no main window
};

// Entries of the bound engine that the road asks about.
enum class EngineEntry { InitializeRE2015, InitializeRE, LoadCountryFile, LoadCountryAliasFile, LoadIntlZoneFile, RegisterRateFile };

class RatingStartupSteps {
public:
    virtual ~RatingStartupSteps() = default;

    // The label program.
    virtual bool ZarvelInstalled() = 0;
    virtual int ZarvelVersionMajor() = 0;
    virtual int ZarvelVersionMinor() = 0;
    virtual int ZarvelVersionBuild() = 0;
    virtual std::string ZarvelDirectory() = 0;      // ends with "\" (or empty)
    virtual std::string ZarvelDataDirectory() = 0;  // ends with "\" (or empty)
    virtual std::string ZarvelInstallerLink() = 0;  // the replacement of the refused version
    virtual std::string ProgramFolder() = 0;        // ends with "\"
    virtual std::string Today() = 0;                // "%02d/%02d/%d"
    virtual bool FileExists(const std::string& path) = 0;
    virtual void Log(const std::string& line) = 0;

    // The rate wrapper RateBridge.
    virtual int FindWrapper() = 0;
    virtual int WrapperInitialize() = 0;
    virtual int WrapperLoadRates() = 0;
    virtual void WrapperUnloadRates() = 0;
    virtual void WrapperUnload() = 0;
    virtual std::string WrapperError() = 0;

    // The rate engine ratekit.
    virtual int LoadRateEngine(const std::string& path, int* useLocalCopy, int wrapperMode) = 0;
    virtual unsigned long LastLoadError() = 0;  // the system error right after the last load
    virtual std::string SystemMessage(unsigned long code) = 0;
    virtual void CopyZarvelDependencies() = 0;
    virtual bool HasEntry(EngineEntry entry) = 0;
    virtual int InitializeRE2015() = 0;
    virtual int InitializeRE(const std::string& dataFolder, const std::string& today) = 0;
    virtual int LoadCountryFile(const std::string& path) = 0;
    virtual int LoadCountryAliasFile(const std::string& path) = 0;
    virtual int LoadIntlZoneFile(const std::string& path) = 0;
    virtual int LoadRateEngineCountryFiles(const std::string& dataFolder) = 0;
    virtual void RegisterContractRates() = 0;
    virtual void RegisterDimensionalConfiguration() = 0;
    virtual void RegisterAllRateFiles() = 0;
};

// Binds rating as start-up does after the binding table was reset: the label
// program must be installed; the wrapper is used when Zarvel's folder holds
// it, the engine otherwise.
StartupRoad BindRating(RatingStartupSteps& steps);

// The steps over the real label program, wrapper and engine.
class SystemRatingStartupSteps : public RatingStartupSteps {
public:
    SystemRatingStartupSteps();
    ~SystemRatingStartupSteps() override;

    bool ZarvelInstalled() override;
    int ZarvelVersionMajor() override;
    int ZarvelVersionMinor() override;
    int ZarvelVersionBuild() override;
    std::string ZarvelDirectory() override;
    std::string ZarvelDataDirectory() override;
    std::string ZarvelInstallerLink() override;
    std::string ProgramFolder() override;
    std::string Today() override;
    bool FileExists(const std::string& path) override;
    void Log(const std::string& line) override;
    int FindWrapper() override;
    int WrapperInitialize() override;
    int WrapperLoadRates() override;
    void WrapperUnloadRates() override;
    void WrapperUnload() override;
    std::string WrapperError() override;
    int LoadRateEngine(const std::string& path, int* useLocalCopy, int wrapperMode) override;
    unsigned long LastLoadError() override { return m_lastLoadError; }
    std::string SystemMessage(unsigned long code) override;
    void CopyZarvelDependencies() override;
    bool HasEntry(EngineEntry entry) override;
    int InitializeRE2015() override;
    int InitializeRE(const std::string& dataFolder, const std::string& today) override;
    int LoadCountryFile(const std::string& path) override;
    int LoadCountryAliasFile(const std::string& path) override;
    int LoadIntlZoneFile(const std::string& path) override;
    int LoadRateEngineCountryFiles(const std::string& dataFolder) override;
    void RegisterContractRates() override;
    void RegisterDimensionalConfiguration() override;
    void RegisterAllRateFiles() override;

private:
    std::unique_ptr<CZarvel> m_zarvel;  // built once: it reads the installation facts
    unsigned long m_lastLoadError = 0;
};
