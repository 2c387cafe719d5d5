// Resource packages for tests, made at test time: an editable element tree
// (UTF-8 in the code, Windows-1250 in the file) and the media files beside
// it, stored encoded as the media folders hold them. Sample() is the one
// package the import's tests start from; every bad package is an edit of it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rivo::test {

struct PackageNode {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<PackageNode> children;

  PackageNode& Add(const std::string& childName);
  PackageNode& Set(const std::string& attribute, const std::string& value);
  // The first element below (depth first) of that name whose attribute has
  // that value; null when none.
  PackageNode* Find(const std::string& elementName, const std::string& attribute, const std::string& value);
};

class PackageBuilder {
 public:
  // Two authors; the top group "Zwierzęta" with the subgroup "Leśne" and
  // below it "Ptaki"; the words "jeż" and "wiewiórka" with an item of every
  // media type (files of types 1 to 6 and 9 to 12, no file for 9 and 13 as
  // well) and item authors.
  static PackageBuilder Sample();

  // Stores `plain` under the package's relative path ("data/obr/jez.+jpg"):
  // encoded with the key of its own name when a "+" precedes the
  // extension, with the video marker for ".mpg", else as it is.
  void AddFile(const std::string& relative, const std::string& plain);
  void RemoveFile(const std::string& relative);

  // The XML text in Windows-1250, or in UTF-8 when `utf8` is set.
  std::string Text() const;
  // Writes the XML file (named `xmlName`) and the files into `folder` and
  // returns the XML file's path.
  std::filesystem::path Write(const std::filesystem::path& folder, const std::string& xmlName = "pakiet.xml") const;

  std::string declaration = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>";
  // The bytes of the text: Windows-1250 unless set (whatever `declaration`
  // says, so a test can make a file that misstates its encoding).
  bool utf8 = false;
  PackageNode root{"root", {}, {}};
  // Relative path -> bytes as stored in the package, and as plain.
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> plain;
};

// Stores plain bytes as a media folder holds them under `fileName`.
std::string EncodeAsStored(const std::string& fileName, std::string plain);

// A recognisable pattern of `n` bytes (a video's plain marker first when
// `video`).
std::string MediaBytes(size_t n, unsigned seed, bool video = false);

// A real JPEG picture of width × height, its pixels a pattern of the seed
// with fine detail in it (so its coded data is of a photo's kind and size).
std::string JpegBytes(int width, int height, unsigned seed);

}  // namespace rivo::test
