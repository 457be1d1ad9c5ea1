# The web game: the same layers, built for WebAssembly with emscripten, plus the browser's
# backends (backends/web/) and the page's own main (web/). The libraries come from
# scripts/web-deps; the packaged data and the official content come from the desktop build,
# whose generator and content server are native programs. Tests, benchmarks and tools are
# desktop programs and are not built here.

set(TRILANE_WEB_DEPS ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH "Where scripts/web-deps installed the web libraries")
set(TRILANE_DESKTOP_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
  "The desktop build that generated the packaged data and the content, and holds trilane-server")
set(TRILANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
if(NOT EXISTS ${TRILANE_DESKTOP_BUILD}/assets/songdata.json)
  message(FATAL_ERROR "No packaged data in ${TRILANE_DESKTOP_BUILD}/assets: build the desktop target official-content first")
endif()
if(NOT EXISTS ${TRILANE_DESKTOP_BUILD}/bin/trilane-art)
  message(FATAL_ERROR "No art tool in ${TRILANE_DESKTOP_BUILD}/bin for the app's icons: build the desktop target trilane-art first")
endif()

# Threads everywhere (the onset analysis and the decoders keep their worker threads), and
# exceptions caught as on the desktop, by the browser's own WebAssembly exceptions.
# The routines' symmetric transfer needs the tail calls every current browser has.
add_compile_options(-pthread -fwasm-exceptions -mtail-call -Wall -Wextra)
# The objects are optimised by the compiler (-O3 for Release); the link's own optimiser runs
# at -O1, without its inlining: at -O2 and above it folds the onset analysis's per-frame
# functions into each analysis thread's one long loop, and an import in the browser took a
# third longer (0.65 s against 0.48 s for a 4-minute song; bench/web/charting), the level
# simulation no faster.
add_link_options(-pthread -fwasm-exceptions -mtail-call -O1)

# Header-only CLI11 from the machine's own package, without the rest of /usr/include.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include)
file(CREATE_LINK /usr/include/CLI ${CMAKE_BINARY_DIR}/include/CLI SYMBOLIC)

add_library(trilane_web_libraries INTERFACE)
target_include_directories(trilane_web_libraries SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/include ${TRILANE_WEB_DEPS}/include
  ${CMAKE_BINARY_DIR}/include)
# By full path: emcc's -lSDL2 would fetch its own port from the internet.
# wasm-unwind stands in for the system's unwinder (see scripts/web-deps).
foreach(library SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype mpg123 sqlite3 wasm-unwind)
  target_link_libraries(trilane_web_libraries INTERFACE ${TRILANE_WEB_DEPS}/lib/lib${library}.a)
endforeach()

function(trilane_web_layer name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC trilane_web_libraries)
endfunction()

# The runtime starts with the null version of every facility, as on the desktop.
trilane_web_layer(trilane_engine engine backends/null)
trilane_web_layer(trilane_game core content gameplay menus economy services scenes)
target_link_libraries(trilane_game PUBLIC trilane_engine)
set(TRILANE_AD_APP_KEY "5c1e9a07" CACHE STRING "The game's app key with the ad-mediation network")
target_compile_definitions(trilane_game PRIVATE TRILANE_AD_APP_KEY="${TRILANE_AD_APP_KEY}")

trilane_web_layer(trilane_analysis analysis)
# The onset analysis's FFT works four floats at a time, which without WebAssembly's SIMD
# would be taken apart into single floats; every browser with the tail calls above has it.
target_compile_options(trilane_analysis PRIVATE -msimd128)
target_link_libraries(trilane_analysis PUBLIC trilane_engine)

# The desktop's own services (curl, libnotify, the desktop's URL handler, the desktop
# platform that wires them) give way to the browser's.
trilane_web_layer(trilane_backends backends/sdl backends/desktop backends/store backends/audio backends/simulated
  backends/nrbf backends/web)
get_target_property(backend_sources trilane_backends SOURCES)
list(FILTER backend_sources EXCLUDE REGEX "/backends/desktop/(DesktopNotifier|DesktopPlatform|DesktopUrlOpener)\\.cpp$")
set_target_properties(trilane_backends PROPERTIES SOURCES "${backend_sources}")
target_link_libraries(trilane_backends PUBLIC trilane_engine trilane_analysis)
# The page ships the packaged data and the fonts in its own file system.
target_compile_definitions(trilane_backends PUBLIC TRILANE_ASSETS_DIR="/assets" TRILANE_FONT_DIR="/fonts"
  TRILANE_VERSION="${PROJECT_VERSION}")

trilane_web_layer(trilane_render render)
set_source_files_properties(${CMAKE_SOURCE_DIR}/render/SoftwareRasterizer.cpp PROPERTIES COMPILE_OPTIONS -O3)
target_link_libraries(trilane_render PUBLIC trilane_engine)
target_compile_definitions(trilane_render PUBLIC TRILANE_FONT_DIR="/fonts")

# The game's run from its boot, as the desktop's app/ has it, without the desktop's commands.
set(web_app_sources AdsOption BackgroundFrames CloseGame FramePacer FrameStats GameCommand GameOutputs HeadlessFrames
  OptionChecks PackagedCatalogue ScreenOptions Screenshot Script ScriptPlayer ShownObjects TerminationSignals WindowFrames)
list(TRANSFORM web_app_sources PREPEND ${CMAKE_SOURCE_DIR}/app/)
list(TRANSFORM web_app_sources APPEND .cpp)
add_executable(trilane ${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/web/PageFrames.cpp
  ${CMAKE_SOURCE_DIR}/web/StorageNoticeFrames.cpp ${web_app_sources})
target_link_libraries(trilane PRIVATE trilane_game trilane_render trilane_backends trilane_analysis trilane_engine)
set(font_dir /usr/share/fonts/truetype/dejavu)
# A thread starts at once only on a worker made before the game began: one made later loads
# the game's code first, and an import waited 40 ms for its last decoding and analysis threads.
# An import at its busiest keeps one worker per core (engine/WorkerThreads.h: the game's thread,
# the decoding's, and every analysis thread), so the page makes that many.
target_link_options(trilane PRIVATE
  -sPROXY_TO_PTHREAD "-sPTHREAD_POOL_SIZE=Math.max(6,navigator.hardwareConcurrency)" -sDEFAULT_PTHREAD_STACK_SIZE=4194304
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=268435456 -sFETCH -sFORCE_FILESYSTEM -lidbfs.js -sENVIRONMENT=web,worker
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  # What SDL's audio asks of the page's code, which emscripten's own SDL would bring along
  # (a file: the make and shell quoting in between would eat the '$' of their names).
  @${CMAKE_SOURCE_DIR}/web/sdl-page-functions.rsp
  # The game's thread draws with WebGL calls that the page's thread carries out, into an
  # offscreen frame that is shown whole.
  -sOFFSCREEN_FRAMEBUFFER --js-library ${CMAKE_SOURCE_DIR}/web/whole-frames.js
  "SHELL:--preload-file ${TRILANE_DESKTOP_BUILD}/assets@/assets"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_target_properties(trilane PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
  LINK_DEPENDS "${TRILANE_DESKTOP_BUILD}/assets/songdata.json;${CMAKE_SOURCE_DIR}/web/whole-frames.js")

# build-web/site/: the page, the game and its packaged data, and the official content beside
# them (the page's folder is the game's content server). Every file but the songs (MP3 is
# compressed already) gets a gzipped sibling, FILE.gz, which trilane-server and nginx's
# gzip_static send to a browser that takes gzip: a first visit downloads about half. The
# service worker is left plain: it is written after this, at each build (site-app), and a
# sibling from the build before would hand browsers the old version.
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TRILANE_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TRILANE_DESKTOP_BUILD}/content ${TRILANE_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
    ${CMAKE_BINARY_DIR}/bin/trilane.js ${CMAKE_BINARY_DIR}/bin/trilane.wasm ${CMAKE_BINARY_DIR}/bin/trilane.worker.js
    ${CMAKE_BINARY_DIR}/bin/trilane.data ${TRILANE_SITE_DIR}
  COMMAND find ${TRILANE_SITE_DIR} -maxdepth 1 -type f "(" -name *.html -o -name *.js -o -name *.wasm -o -name *.data
    -o -name *.json ")" -not -name service-worker.js -exec gzip -9 --no-name --keep --force "{}" +
  DEPENDS trilane ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
  COMMENT "Assembling the web game's site" VERBATIM)

# The game as an app on the phone: its manifest, its icons drawn by the desktop's art tool,
# and the service worker that keeps the game for starts without the network, stamped with
# the version of the files it keeps.
set(web_app_kept index.html page.js trilane.js trilane.wasm trilane.worker.js trilane.data manifest.webmanifest
  icons/icon-192.png icons/icon-512.png icons/icon-maskable-192.png icons/icon-maskable-512.png)
list(JOIN web_app_kept "," web_app_kept_text)
add_custom_target(site-app ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${TRILANE_SITE_DIR}
  COMMAND ${TRILANE_DESKTOP_BUILD}/bin/trilane-art --icons ${TRILANE_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js -DSITE=${TRILANE_SITE_DIR}
    -DKEPT=${web_app_kept_text} -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/service-worker.js
    ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake ${TRILANE_DESKTOP_BUILD}/bin/trilane-art
  COMMENT "Making the web game an app: manifest, icons, service worker")
add_dependencies(site-app site)

# The browser tests: scripts played by the web game in headless Chromium, served on
# loopback by the desktop build's content server (skipped when Chromium is missing).
enable_testing()
set(play_in_browser ${CMAKE_SOURCE_DIR}/tests/web/play-in-browser --site ${TRILANE_SITE_DIR}
  --server ${TRILANE_DESKTOP_BUILD}/bin/trilane-server)
add_test(NAME web_first_launch COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/first-launch.script
  --expect-line "ok 6 until \"Enemy Here\" 20" --expect-line "ok 7 quit")
add_test(NAME web_failed_step COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/failed-step.script
  --expect-code 1 --expect-line "fail 2 expect NoSuchPanel")
# A script that cannot be had ends as a missing file given on the desktop does: exit code 1.
add_test(NAME web_missing_script COMMAND ${play_in_browser} --script-name no-such.script
  ${CMAKE_SOURCE_DIR}/tests/web/failed-step.script --expect-code 1)
# A reload is a returning player; a fresh script run in between leaves the stored data alone.
add_test(NAME web_reload_keeps_the_data COMMAND ${play_in_browser}
  ${CMAKE_SOURCE_DIR}/tests/web/first-launch.script&keep ${CMAKE_SOURCE_DIR}/tests/web/returning-player.script&keep
  ${CMAKE_SOURCE_DIR}/tests/web/first-launch.script ${CMAKE_SOURCE_DIR}/tests/web/returning-player.script&keep)
# The won tutorial pays its coins, as on the desktop, and a reload keeps them.
add_test(NAME web_won_tutorial_keeps_its_coins COMMAND ${play_in_browser}
  ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep ${CMAKE_SOURCE_DIR}/tests/web/home-after-win.script&keep)
# A loaded machine's slow storage: the load and every copy start late, so copies are asked
# while the load or another copy is under way; the coins still reach the browser's storage
# before the run ends, and the next visit's load is not written over by an empty folder.
add_test(NAME web_slow_storage_keeps_the_coins COMMAND ${play_in_browser}
  ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep&storage=slow
  ${CMAKE_SOURCE_DIR}/tests/web/home-after-win.script&keep&storage=slow)
# Storage full or refused: one notice, the game goes on, and what was stored before stays
# (played on the canvas, in real time, as the page's copies run in real time).
foreach(storage full refused)
  add_test(NAME web_storage_${storage} COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
    ${CMAKE_SOURCE_DIR}/tests/web/storage-${storage}.script&keep&storage=${storage}&window
    ${CMAKE_SOURCE_DIR}/tests/web/home-after-win.script&keep)
endforeach()
# An official song downloaded through the browser and won in both modes.
add_test(NAME web_official_song_in_both_modes COMMAND ${play_in_browser} --timeout 300
  ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep ${CMAKE_SOURCE_DIR}/tests/web/official-song-both-modes.script&keep)
# A player's round over three visits: the tutorial paused and resumed, won and its coins
# doubled by a video, an effect bought, the settings; back again, the wallet and the effect
# kept, an official song's last heart lost, a continue bought with a video and the song won;
# a reload keeps its stars.
add_test(NAME web_a_players_round COMMAND ${play_in_browser} --timeout 300
  ${CMAKE_SOURCE_DIR}/tests/web/round-tutorial-paused-doubled-shop.script&keep
  ${CMAKE_SOURCE_DIR}/tests/web/round-official-song-continued.script&keep
  ${CMAKE_SOURCE_DIR}/tests/web/round-stars-after-reload.script&keep)
# "Play my song": a picked MP3 is charted, won, and still there after a reload.
add_test(NAME web_play_my_song COMMAND ${play_in_browser} --timeout 300 --beat-mp3 "My Beat.mp3:200"
  ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
  "${CMAKE_SOURCE_DIR}/tests/web/play-my-song.script&keep&pick=My%20Beat.mp3"
  ${CMAKE_SOURCE_DIR}/tests/web/my-song-after-reload.script&keep)
# The same first launch on the canvas, in real time: WebGL draws it and the level's clock
# follows the song as Web Audio plays it. The game's thread hands the page every GL call
# (a call sent to no thread is never drawn, and the page says so).
add_test(NAME web_first_launch_on_the_canvas COMMAND ${play_in_browser}
  ${CMAKE_SOURCE_DIR}/tests/web/first-launch.script&window --expect-line "ok 6 until \"Enemy Here\" 20"
  --forbid-line "worker sent an unknown command")
# The content server down (a port nothing listens on): the remote configuration fails
# through the browser's fetch and the first launch goes on.
add_test(NAME web_content_server_down COMMAND ${play_in_browser}
  ${CMAKE_SOURCE_DIR}/tests/web/server-down.script&content=http://127.0.0.1:9/
  --expect-line "[W] Cannot fetch the remote configuration http://127.0.0.1:9/remote-config.json"
  --expect-line "ok 8 until \"Enemy Here\" 20")
# A song's download from a content server that never answers, or answers its headers and
# then stalls: tried again, then the download notice, and the game goes on at home.
foreach(server silent stalling)
  add_test(NAME web_download_from_a_${server}_server COMMAND ${play_in_browser}
    ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
    "${CMAKE_SOURCE_DIR}/tests/web/stalled-download.script&keep&content={${server}}")
  list(APPEND web_bad_input_tests web_download_from_a_${server}_server)
endforeach()
# Songs of one name from two folders are kept apart, and picking one again keeps no copy.
add_test(NAME web_pick_songs_of_one_name COMMAND ${play_in_browser} --beat-mp3 "one/Beat.mp3:200"
  --beat-mp3 "two/Beat.mp3:210" ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
  "${CMAKE_SOURCE_DIR}/tests/web/pick-same-names.script&keep&pick=one/Beat.mp3,two/Beat.mp3"
  "${CMAKE_SOURCE_DIR}/tests/web/pick-same-song-again.script&keep&pick=one/Beat.mp3"
  --forbid-line "[I] [LoadData] Total 3 files!")
# "Play my song" with a damaged MP3: the desktop's notice, no level, and the stored data
# still reads.
add_test(NAME web_play_a_broken_song COMMAND ${play_in_browser} --broken-mp3 Damaged.mp3
  ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
  "${CMAKE_SOURCE_DIR}/tests/web/play-broken-song.script&keep&pick=Damaged.mp3"
  ${CMAKE_SOURCE_DIR}/tests/web/home-after-win.script&keep)
# The reminders the first launch planned, due at a later visit: the browser's notifications
# show them once the player allowed them; a player who refused gets none, only the log line.
add_test(NAME web_reminders_when_allowed COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
  ${CMAKE_SOURCE_DIR}/tests/web/home-after-win.script&keep&notifications=granted&reminders-due
  --expect-line "trilane: notification \"Trilane\": Hurry up! Let's clash monster"
  --expect-line "trilane: notification \"Trilane\": Beat and dance with me" --forbid-line "[I] Reminder:")
add_test(NAME web_no_reminders_when_refused COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
  ${CMAKE_SOURCE_DIR}/tests/web/home-after-win.script&keep&notifications=denied&reminders-due
  --expect-line "[I] Reminder: Trilane: Hurry up! Let's clash monster" --forbid-line "trilane: notification")
# A level on the canvas: the weapon's shots are the phone's selection tick.
add_test(NAME web_level_vibrates COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/level-vibrates.script&window&vibrations
  --expect-line "trilane: vibrate 15")
# A remote configuration that is not JSON: its parser throws, the game catches it, says so and
# goes on with its defaults, as on the desktop.
add_test(NAME web_malformed_remote_configuration COMMAND ${play_in_browser}
  ${CMAKE_SOURCE_DIR}/tests/web/server-down.script&content=broken-content/
  --site-file "broken-content/remote-config.json={\"Minor\":"
  --expect-match "^\\[W\\] Cannot fetch the remote configuration http://[^ ]*/broken-content/remote-config.json: malformed JSON"
  --expect-line "ok 8 until \"Enemy Here\" 20")
# Rate us opens the store's page in a new tab while the game goes on.
add_test(NAME web_rate_us COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script&keep
  ${CMAKE_SOURCE_DIR}/tests/web/rate-us.script&keep --expect-line "[I] Opening https://")
# An unusable option is one line and exit code 1, as on the desktop: the game's errors are
# exceptions, which the web build must catch.
add_test(NAME web_unusable_option COMMAND ${play_in_browser} ${CMAKE_SOURCE_DIR}/tests/web/failed-step.script
  --query &seed=notanumber --expect-code 1 --expect-line "trilane: Could not convert: --seed = notanumber")
# The canvas shows what the desktop draws: the tutorial level, its result and the home screen
# on a phone's screen at twice its CSS pixels, beside the desktop's pictures at that size.
add_test(NAME web_pictures_as_on_the_desktop COMMAND ${CMAKE_SOURCE_DIR}/tests/web/compare-with-desktop
  --site ${TRILANE_SITE_DIR} --server ${TRILANE_DESKTOP_BUILD}/bin/trilane-server
  --desktop ${TRILANE_DESKTOP_BUILD}/bin/trilane --script ${CMAKE_SOURCE_DIR}/tests/web/pictures.script)
# A phone's notch: the page's safe area reaches the game, whose top bar stays below a 120 px
# inset as on the desktop.
add_test(NAME web_home_clear_of_a_notch COMMAND ${CMAKE_SOURCE_DIR}/tests/web/compare-with-desktop
  --site ${TRILANE_SITE_DIR} --server ${TRILANE_DESKTOP_BUILD}/bin/trilane-server
  --desktop ${TRILANE_DESKTOP_BUILD}/bin/trilane --first-visit ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script
  --script ${CMAKE_SOURCE_DIR}/tests/web/home-pictures.script --safe-area 120,0,0,0)
# A phone turned to landscape (and from a pixel ratio of 3 to 2) once the game runs: the canvas
# follows at its new size, the column centred and the world filling the sides as on the desktop.
add_test(NAME web_landscape_as_on_the_desktop COMMAND ${CMAKE_SOURCE_DIR}/tests/web/compare-with-desktop
  --site ${TRILANE_SITE_DIR} --server ${TRILANE_DESKTOP_BUILD}/bin/trilane-server
  --desktop ${TRILANE_DESKTOP_BUILD}/bin/trilane --first-visit ${CMAKE_SOURCE_DIR}/tests/web/tutorial-won.script
  --script ${CMAKE_SOURCE_DIR}/tests/web/home-pictures.script --phone 780x360@2 --turned-from 360x780@3)
# Real touches on a phone's canvas: taps on the home screen's buttons, a Slash steering drag,
# two fingers on two Archer shoot buttons at once, "Play my song" and Rate us opening the file
# picker (or, held, the folder picker) and the store's tab inside the tap's own event; no tap is
# a second, made-up mouse press.
foreach(touched home slash archer pick folder rate)
  add_test(NAME web_touch_${touched} COMMAND ${CMAKE_SOURCE_DIR}/tests/web/touch-the-canvas --site ${TRILANE_SITE_DIR}
    --server ${TRILANE_DESKTOP_BUILD}/bin/trilane-server --case ${touched})
  set_tests_properties(web_touch_${touched} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 360)
endforeach()
set_tests_properties(web_landscape_as_on_the_desktop web_home_clear_of_a_notch web_pictures_as_on_the_desktop web_unusable_option web_rate_us web_content_server_down web_first_launch_on_the_canvas web_first_launch web_failed_step web_missing_script web_reload_keeps_the_data
  web_won_tutorial_keeps_its_coins web_slow_storage_keeps_the_coins web_storage_full web_storage_refused
  web_official_song_in_both_modes web_a_players_round web_play_my_song web_pick_songs_of_one_name web_play_a_broken_song ${web_bad_input_tests}
  web_reminders_when_allowed web_no_reminders_when_refused web_level_vibrates web_malformed_remote_configuration PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 360)

# The game as an app: the manifest and the service worker accepted by the browser, a visit
# with the network cut that plays a downloaded song to its result, and an update between
# visits that waits for the next start and keeps the wallet and the bought song.
add_test(NAME web_app_offline_and_update COMMAND ${CMAKE_SOURCE_DIR}/tests/web/app-offline-update
  --site ${TRILANE_SITE_DIR} --server ${TRILANE_DESKTOP_BUILD}/bin/trilane-server)
set_tests_properties(web_app_offline_and_update PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
