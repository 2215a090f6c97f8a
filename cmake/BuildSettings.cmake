# Build-time settings of the game: the advertising identifiers and the five
# store addresses (this app's Android store link and page, its iPhone store
# and review pages, and a second app's Android page). They live in
# settings/build-settings.json and are compiled into a generated header, so no
# identifier is a literal in the code. A value is written into a C++ string,
# so quotes, backslashes and line breaks are refused.
set(TOPPLE_SETTINGS_FILE "${CMAKE_SOURCE_DIR}/settings/build-settings.json" CACHE FILEPATH
    "JSON file with the advertising identifiers and store addresses")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TOPPLE_SETTINGS_FILE}")
file(READ "${TOPPLE_SETTINGS_FILE}" _topple_settings)
set(_topple_settings_body "")
foreach(_key IN ITEMS adAppId interstitialUnit rewardedUnit
                      androidStoreLink androidStorePage iphoneStorePage iphoneReviewPage otherAppAndroidPage)
  string(JSON _value ERROR_VARIABLE _err GET "${_topple_settings}" "${_key}")
  if(_err)
    message(FATAL_ERROR "${TOPPLE_SETTINGS_FILE}: missing string '${_key}'")
  endif()
  if(_value STREQUAL "" OR _value MATCHES "[\"\\\\\n\r\t]")
    message(FATAL_ERROR "${TOPPLE_SETTINGS_FILE}: '${_key}' is empty or holds a quote, a backslash or a line break")
  endif()
  string(APPEND _topple_settings_body "inline constexpr const char* ${_key} = \"${_value}\";\n")
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/topple/BuildSettings.h" CONTENT
"// Generated from ${TOPPLE_SETTINGS_FILE} at configure time; do not edit.
#pragma once
namespace topple::settings {
${_topple_settings_body}}  // namespace topple::settings
")
