// The ids of the string catalogue. Every language holds exactly these.
#pragma once

#include "system/string_catalogue.h"

enum : StringId {
    IDS_LANGUAGE_NAME = 136,  // the table's language, in English; nothing shows it
    IDS_BODY_UNSUPPORTED = 137,
    IDS_BODY_READY = 141,
    IDS_WINDOW_TITLE = 151,
    IDS_BODY_WELCOME = 160,
    IDS_CAPTION_FINISH = 201,
    IDS_CAPTION_CANCEL = 202,
    IDS_CAPTION_NONE = 203,  // no language has it: a button before its first page
    IDS_BODY_BUILT_IN = 204,
    IDS_BODY_UPDATE_XP = 205,
    IDS_BODY_INSTALLING = 206,
    IDS_CAPTION_NEXT = 207,
    IDS_CAPTION_CLOSE = 208,
    IDS_CAPTION_UPDATE = 209,
    IDS_BODY_UPDATE_VISTA = 210,
    IDS_LABEL_STEP1 = 211,
    IDS_LABEL_STEP2 = 212,
    IDS_LABEL_STEP3 = 213,
    IDS_HEADING_WELCOME = 214,
    IDS_HEADING_INSTALLING = 215,
    IDS_HEADING_UPDATE = 216,
    IDS_HEADING_SORRY = 217,
    IDS_HEADING_READY = 218,
    IDS_STATUS_INSTALLING = 219,
};

// All ids above except IDS_CAPTION_NONE, in ascending order.
constexpr StringId kCatalogueIds[] = {
    136, 137, 141, 151, 160, 201, 202, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
};
