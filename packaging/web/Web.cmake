# The browser build (the `web` preset, emscripten): the same game as WebAssembly + WebGL 2.
#
#   cmake --preset web && cmake --build --preset web     ->  build-web/site/ (index.html, strongbox.*)
#
# The SDL libraries come from packaging/web/build-libs (Debian's sources built once, cached outside
# the clone) and are linked by full path: emscripten would turn -lSDL2_mixer into a download.
# The header-only libraries are Debian's own, reached through a folder of links so that none of
# the host's system headers shadow emscripten's.
set(SB_WEB ${CMAKE_SOURCE_DIR}/packaging/web)
set(SB_SITE ${CMAKE_BINARY_DIR}/site)

if(NOT STRONGBOX_WEB_LIBS)
  execute_process(COMMAND ${SB_WEB}/build-libs OUTPUT_VARIABLE STRONGBOX_WEB_LIBS
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE libs_failed)
  if(libs_failed)
    message(FATAL_ERROR "the web build's SDL libraries could not be built (packaging/web/build-libs)")
  endif()
  set(STRONGBOX_WEB_LIBS ${STRONGBOX_WEB_LIBS} CACHE PATH "SDL2, SDL2_ttf, SDL2_mixer built for the browser")
endif()

set(SB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SB_HOST_HEADERS}/GL)
foreach(dir fmt nlohmann glm KHR)
  if(NOT EXISTS ${SB_HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${SB_HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${SB_HOST_HEADERS}/GL/glcorearb.h)
  file(CREATE_LINK /usr/include/GL/glcorearb.h ${SB_HOST_HEADERS}/GL/glcorearb.h SYMBOLIC)
endif()

# Exceptions are caught in the browser too (a save that does not parse is one).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The coroutine stand-in (Engine/StandIn/Coroutine.h) is the experimental one, known to be so.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(fmt::fmt INTERFACE IMPORTED)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
foreach(t fmt::fmt nlohmann_json::nlohmann_json glm::glm)
  target_include_directories(${t} SYSTEM INTERFACE ${SB_HOST_HEADERS})
endforeach()

function(sb_web_lib target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${STRONGBOX_WEB_LIBS}/lib/${file})
  target_include_directories(${target} INTERFACE ${STRONGBOX_WEB_LIBS}/include/SDL2 ${STRONGBOX_WEB_LIBS}/include)
endfunction()
sb_web_lib(SDL2::SDL2 libSDL2.a)
sb_web_lib(sb_web_freetype libfreetype.a)
sb_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
sb_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "sb_web_freetype;SDL2::SDL2")
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)

# What the page links once the game's libraries are there (called from CMakeLists.txt).
function(sb_web_site game)
  set_target_properties(${game} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SB_SITE})
  set(font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
  target_link_options(${game} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,ccall]"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SB_WEB}/library-funcs.json
    "SHELL:--pre-js ${SB_WEB}/page/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets/Levels@/assets/Levels"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets/RoadLevels@/assets/RoadLevels"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets/remote-config.json@/assets/remote-config.json"
    "SHELL:--preload-file ${font}@${font}")
  set_property(TARGET ${game} APPEND PROPERTY LINK_DEPENDS ${SB_WEB}/page/pre.js)

  # The icons are drawn by the game's own icon maker, built for node and run by site-finish.
  add_executable(strongbox_icon ${CMAKE_SOURCE_DIR}/packaging/icon/MakeIcon.cpp)
  set_target_properties(strongbox_icon PROPERTIES SUFFIX ".js")
  target_link_libraries(strongbox_icon PRIVATE sb_scenes sb_platform)
  target_link_options(strongbox_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

  # The page's own files beside the game's.
  file(GLOB page_files CONFIGURE_DEPENDS ${SB_WEB}/page/*)
  list(FILTER page_files EXCLUDE REGEX "/pre\\.js$")
  add_custom_target(strongbox_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SB_SITE}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${SB_SITE}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/Assets/remote-config.json ${SB_SITE}/
    COMMAND ${SB_WEB}/site-finish ${SB_SITE}
    DEPENDS ${page_files} ${game} strongbox_icon
    COMMENT "the page, its manifest, icons and service worker")
endfunction()

# The bare SDL2 + WebGL 2 page the benchmark measures the game's page against (Bench/Web/).
function(sb_web_bare)
  set(bench ${CMAKE_BINARY_DIR}/bench)
  add_executable(strongbox_bare_page ${CMAKE_SOURCE_DIR}/Bench/Web/BarePage.cpp)
  set_target_properties(strongbox_bare_page PROPERTIES OUTPUT_NAME bare SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${bench})
  target_link_libraries(strongbox_bare_page PRIVATE SDL2::SDL2)
  target_link_options(strongbox_bare_page PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SB_WEB}/library-funcs.json)
  add_custom_command(TARGET strongbox_bare_page POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/Bench/Web/bare.html ${bench}/index.html)
endfunction()
