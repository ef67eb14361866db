#pragma once
// The Windows core interfaces the engine uses, on Linux. Each area has its own header;
// include the area when only one is needed.
#include "tzp_types.h"
#include "tzp_handle.h"
#include "tzp_time.h"
#include "tzp_sync.h"
#include "tzp_text.h"
#include "tzp_format.h"
#include "tzp_file.h"
#include "tzp_console.h"
#include "tzp_msgbox.h"
#include "tzp_message.h"
#include "tzp_window.h"
#include "tzp_system.h"
#include "tzp_process.h"
#include "tzp_resource.h"
#include "tzp_cursor.h"
#include "tzp_registry.h"
