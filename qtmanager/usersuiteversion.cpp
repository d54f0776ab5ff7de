// Compiled once per host library; the only source that differs between the three builds.
#include "host/hostsuites.h"

#ifndef ZOVEK_AI_USER_SUITE_VERSION
#error "ZOVEK_AI_USER_SUITE_VERSION must name the user suite version of this host build"
#endif

namespace ZOVEKQtManager {
extern const std::int32_t AIUserSuiteVersion = ZOVEK_AI_USER_SUITE_VERSION;
}
