#pragma once
// Templates and control ids of the customs dialog with its scrolling form of
// item rows, and of the postmark-date and buy-postage dialogs.
#define IDD_CUSTOMS_FORM 101
#define IDD_DATE_ADVANCE 135
#define IDD_BUY_POSTAGE 136
#define IDD_CUSTOMS 140

// Customs dialog
#define IDC_CUSTOMS_SIGNER 1004
#define IDC_CUSTOMS_OTHER_CONTENTS 1005
#define IDC_CUSTOMS_DDP 1007
#define IDC_CUSTOMS_EXEMPT_A 1010
#define IDC_CUSTOMS_NO_SEPARATE_FORM 1011
#define IDC_CUSTOMS_EXEMPT_H 1012
#define IDC_CUSTOMS_SENDERS_COPY 1013
#define IDC_CUSTOMS_EXEMPT_OTHER 1014
#define IDC_CUSTOMS_LICENSE 1016
#define IDC_CUSTOMS_CERTIFICATE 1017
#define IDC_CUSTOMS_INVOICE 1018
#define IDC_CUSTOMS_SENDERS_REFERENCE 1019
#define IDC_CUSTOMS_IMPORTERS_REFERENCE 1020
#define IDC_CUSTOMS_COMMENTS 1021
#define IDC_CUSTOMS_EXEMPTION_TEXT 1022
#define IDC_CUSTOMS_VAT 1023
#define IDC_CUSTOMS_CERTIFY 1052
#define IDC_CUSTOMS_SAVE_DEFAULTS 1055
#define IDC_CUSTOMS_DOCUMENTS 1056
#define IDC_CUSTOMS_HUMANITARIAN 1059
#define IDC_CUSTOMS_DANGEROUS 1061
#define IDC_CUSTOMS_OTHER 1062
#define IDC_CUSTOMS_FORM_PLACE 1080
#define IDC_CUSTOMS_SAMPLE 1109
#define IDC_CUSTOMS_GIFT 1110
#define IDC_CUSTOMS_MERCHANDISE 1111
#define IDC_CUSTOMS_RETURNED 1112

// The item rows of the scrolling form, one table for the template and the
// code: ROW(label, row index from 0, quantity, description, weight, value,
// country, extra style of the weight edit). These ids live in the form and
// repeat ids of the dialog around it; each window resolves its own.
#define CUSTOMS_FORM_ROWS(ROW) \
    ROW("1", 0, 1000, 1001, 1002, 1003, 1046, ES_NUMBER) \
    ROW("2", 1, 1005, 1008, 1009, 1010, 1047, 0) \
    ROW("3", 2, 1012, 1013, 1014, 1015, 1048, 0) \
    ROW("4", 3, 1017, 1018, 1019, 1020, 1049, 0) \
    ROW("5", 4, 1028, 1029, 1030, 1031, 1050, 0) \
    ROW("6", 5, 1004, 1006, 1007, 1011, 1051, ES_NUMBER) \
    ROW("7", 6, 1016, 1021, 1022, 1023, 1052, 0) \
    ROW("8", 7, 1024, 1025, 1026, 1027, 1053, 0) \
    ROW("9", 8, 1032, 1033, 1034, 1035, 1054, 0) \
    ROW("10", 9, 1036, 1037, 1038, 1039, 1055, 0) \
    ROW("11", 10, 1040, 1041, 1042, 1043, 1056, ES_NUMBER) \
    ROW("12", 11, 1044, 1045, 1057, 1058, 1059, 0) \
    ROW("13", 12, 1060, 1061, 1062, 1063, 1064, 0) \
    ROW("14", 13, 1065, 1066, 1067, 1068, 1069, 0) \
    ROW("15", 14, 1070, 1071, 1072, 1073, 1074, 0) \
    ROW("16", 15, 1075, 1076, 1077, 1078, 1079, ES_NUMBER) \
    ROW("17", 16, 1080, 1081, 1082, 1083, 1084, 0) \
    ROW("18", 17, 1085, 1086, 1087, 1088, 1089, 0) \
    ROW("19", 18, 1090, 1091, 1092, 1093, 1094, 0) \
    ROW("20", 19, 1095, 1096, 1097, 1098, 1099, 0) \
    ROW("21", 20, 1100, 1101, 1102, 1103, 1104, ES_NUMBER) \
    ROW("22", 21, 1105, 1106, 1107, 1108, 1109, 0) \
    ROW("23", 22, 1110, 1111, 1112, 1113, 1114, 0) \
    ROW("24", 23, 1115, 1116, 1117, 1118, 1119, 0) \
    ROW("25", 24, 1120, 1121, 1122, 1123, 1124, 0) \
    ROW("26", 25, 1125, 1126, 1127, 1128, 1129, ES_NUMBER) \
    ROW("27", 26, 1130, 1131, 1132, 1133, 1134, 0) \
    ROW("28", 27, 1135, 1136, 1137, 1138, 1139, 0) \
    ROW("29", 28, 1140, 1141, 1142, 1143, 1144, 0) \
    ROW("30", 29, 1145, 1146, 1147, 1148, 1149, 0)

// Postmark date
#define IDC_DATE_ADVANCE_DATES 1007
#define IDC_DATE_ADVANCE_REMEMBER 1009

// Buy postage
#define IDC_BUY_POSTAGE_BALANCE 1000
#define IDC_BUY_POSTAGE_AMOUNT 1007
