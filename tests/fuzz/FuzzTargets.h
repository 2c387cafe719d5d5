// The fuzz targets: each takes arbitrary bytes and must neither crash, leak
// nor let anything but the reader's own error escape. Shared by the
// libFuzzer programs (FuzzMain.cpp) and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzBmpReader(const uint8_t* data, size_t size);
int FuzzJpegReader(const uint8_t* data, size_t size);
int FuzzXmlReader(const uint8_t* data, size_t size);
int FuzzTfsReader(const uint8_t* data, size_t size);
int FuzzPackageReader(const uint8_t* data, size_t size);
int FuzzVideoReader(const uint8_t* data, size_t size);
int FuzzWaveReader(const uint8_t* data, size_t size);
int FuzzHelpPage(const uint8_t* data, size_t size);
int FuzzMediaCipher(const uint8_t* data, size_t size);
int FuzzTemplateFile(const uint8_t* data, size_t size);
int FuzzSettingsParser(const uint8_t* data, size_t size);
