# The service protocol and client, compiled into each module that carries it
# (the preferences and the graphic module); never linked across modules.
#   include(${PROJECT_SOURCE_DIR}/RaventoNew/service.cmake)
#   add_arx_module(<name> SOURCES ... ${ZARN_SERVICE_CLIENT_SOURCES} ...)
set(ZARN_SERVICE_CLIENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clZarnServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outsideClients.cpp)
# Only the class: for modules that reach services but none of the outside ones.
set(ZARN_SERVICE_SERVER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clZarnServer.cpp)
