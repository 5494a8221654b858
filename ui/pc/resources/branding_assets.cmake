# Builds the generated resource "branding_assets": the monochrome icons rendered from
# resources/svg/png_input_images at 1x and 2x (retina/), the sign-in background, and the
# Roboto fonts taken from the system. Included from ui/pc/CMakeLists.txt.

find_program(KC_RSVG_CONVERT rsvg-convert)
if(NOT KC_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (scripts/setup)")
endif()
find_path(KC_ROBOTO_DIR Roboto-Regular.ttf
  PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
        /usr/share/fonts/truetype/roboto/unhinted
  NO_DEFAULT_PATH)
if(NOT KC_ROBOTO_DIR)
  message(FATAL_ERROR "Roboto fonts not found: install fonts-roboto-unhinted (scripts/setup)")
endif()

set(_svg_root ${CMAKE_CURRENT_SOURCE_DIR}/resources/svg)
set(_out_root ${CMAKE_CURRENT_BINARY_DIR}/branding_assets)
# Drawn at one density only.
set(_standard_only
  components/spinners/loading_spinner_20
  components/spinners/loading_spinner_32
  components/spinners/login_spinner
  components/masks/chat_mask
  components/masks/share_mask
  components/masks/media_thumbnail_mask)

set(_qrc_files)

function(_kc_render svg png zoom)
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${KC_RSVG_CONVERT} --zoom=${zoom} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rendering ${png}"
    VERBATIM)
endfunction()

file(GLOB_RECURSE _icons RELATIVE ${_svg_root}/png_input_images CONFIGURE_DEPENDS
     ${_svg_root}/png_input_images/*.svg)
list(SORT _icons)
foreach(icon ${_icons})
  string(REGEX REPLACE "\\.svg$" "" base ${icon})
  _kc_render(${_svg_root}/png_input_images/${icon} ${_out_root}/png_input_images/${base}.png 1)
  list(APPEND _qrc_files png_input_images/${base}.png)
  if(NOT base IN_LIST _standard_only)
    _kc_render(${_svg_root}/png_input_images/${icon}
               ${_out_root}/png_input_images/retina/${base}.png 2)
    list(APPEND _qrc_files png_input_images/retina/${base}.png)
  endif()
endforeach()

# The sign-in window is 280 wide: its banner needs twice that at most, and a smaller picture
# decodes sooner before the first frame.
_kc_render(${_svg_root}/windows/LoginWindow/login_window_bg.svg
           ${_out_root}/windows/LoginWindow/login_window_bg.png 0.6)
list(APPEND _qrc_files windows/LoginWindow/login_window_bg.png)

foreach(font Italic Bold Light Medium Regular)
  add_custom_command(OUTPUT ${_out_root}/fonts/Roboto-${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${KC_ROBOTO_DIR}/Roboto-${font}.ttf
            ${_out_root}/fonts/Roboto-${font}.ttf
    DEPENDS ${KC_ROBOTO_DIR}/Roboto-${font}.ttf
    VERBATIM)
  list(APPEND _qrc_files fonts/Roboto-${font}.ttf)
endforeach()

# Busy-lamp states and the default avatar of drag pictures, used by their resource paths.
foreach(state offline available ringing incall)
  _kc_render(${_svg_root}/windows/TeamTelephony/blf_${state}.svg
             ${_out_root}/windows/TeamTelephony/blf_${state}.png 1)
  list(APPEND _qrc_files windows/TeamTelephony/blf_${state}.png)
endforeach()
_kc_render(${_svg_root}/presence/avatar.svg ${_out_root}/presence/avatar.png 1)
list(APPEND _qrc_files presence/avatar.png)
# The typing animation of the readers list, by its resource paths at both densities.
_kc_render(${_svg_root}/sprites/loading_sprite.svg ${_out_root}/loading_sprite.png 1)
_kc_render(${_svg_root}/sprites/loading_sprite.svg ${_out_root}/retina/loading_sprite.png 2)
list(APPEND _qrc_files loading_sprite.png retina/loading_sprite.png)

set(_qrc "<RCC>\n  <qresource prefix=\"/\">\n")
foreach(f ${_qrc_files})
  string(APPEND _qrc "    <file>${f}</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
# Written only when it changes, so the resource is not rebuilt on every configure.
file(CONFIGURE OUTPUT ${_out_root}/branding_assets.qrc CONTENT "${_qrc}" @ONLY)

# The rcc step depends on every listed file, so the renders and copies run first.
qt5_add_resources(_branding_rcc ${_out_root}/branding_assets.qrc)
# In the base: the style loads it.
target_sources(kestrov_base PRIVATE ${_branding_rcc})
