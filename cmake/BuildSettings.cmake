# Settings of the build: service hosts and the credentials the build supplies.
# The defaults point at the bundled sample service; a customer build passes its own values
# (-D on the command line or -C with a cache file kept outside the repository).

set(ZEPH_CONTENT_HOST "127.0.0.1:8765" CACHE STRING "Customer-content API host (production name)")
set(ZEPH_ADMIN_HOST "127.0.0.1:8765" CACHE STRING "Administration API host (production name)")
set(ZEPH_SERVICE_SCHEME "http" CACHE STRING "Scheme of both service bases")
set(ZEPH_CLIENT_ID "10000001" CACHE STRING "Client id of the build")
set(ZEPH_CLIENT_SECRET "samplesecret0000000000000000000000000000" CACHE STRING "Client secret of the build")
set(ZEPH_DEMO_TOKEN "sampledemotoken0000000000000000a" CACHE STRING "Preview-mode token of the build")
set(ZEPH_ADMIN_KEY "sampleadminkey000000" CACHE STRING "Administration key of the build")
set(ZEPH_ALLOWED_BASE_HOSTS "" CACHE STRING "Hosts a stored base-URL override may name (comma separated)")
option(ZEPH_ALLOW_LOOPBACK_HTTP "Accept plain-HTTP loopback service URLs (sample-service builds)" ON)
set(ZEPH_MODEL_HOST "http://127.0.0.1:8765/models/" CACHE STRING "Where language models are downloaded from")

if(ZEPH_ALLOW_LOOPBACK_HTTP)
  set(ZEPH_ALLOW_LOOPBACK_HTTP_VALUE true)
else()
  set(ZEPH_ALLOW_LOOPBACK_HTTP_VALUE false)
endif()

configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in" "${CMAKE_BINARY_DIR}/generated/BuildSettings.h" @ONLY)
