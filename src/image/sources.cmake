core_sources(
  src/image/device_image.cpp
  src/image/image_serialize.cpp
  src/image/load_general.cpp
  src/image/load_can.cpp
  src/image/image_build.cpp
  src/image/image_dump.cpp
)
