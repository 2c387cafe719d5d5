// Building test resource packages.
#include "tests/support/PackageBuilder.h"

#include <fstream>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/FileCipher.h"

namespace fs = std::filesystem;

namespace rivo::test {

// Builds a resource package from a tree of named nodes, which becomes the XML text, and a set of
// media files kept both plain and as stored. Nodes and attributes are added through chained calls.
// AddFile encodes its bytes at once, by file name, and Write later puts the text and the encoded
// files below a folder. Sample makes a small package with the same calls, taking its file contents
// from MediaBytes.
PackageNode& PackageNode::Add(const std::string& childName) {
  children.push_back(PackageNode{childName, {}, {}});
  return children.back();
}

PackageNode& PackageNode::Set(const std::string& attribute, const std::string& value) {
  // Setting an attribute again replaces its value in place, so a name occurs once and attributes
  // are written in the order they were first set.
  for (auto& [key, existing] : attributes)
    if (key == attribute) {
      existing = value;
      return *this;
    }
  attributes.emplace_back(attribute, value);
  return *this;
}

PackageNode* PackageNode::Find(const std::string& elementName, const std::string& attribute, const std::string& value) {
  // An explicit stack keeps deep trees from exhausting the call stack. Children are pushed last to
  // first, so the first match in document order is returned, or null if there is none.
  std::vector<PackageNode*> stack{this};
  while (!stack.empty()) {
    PackageNode* node = stack.back();
    stack.pop_back();
    if (node->name == elementName)
      for (const auto& [key, v] : node->attributes)
        if (key == attribute && v == value) return node;
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(&*it);
  }
  return nullptr;
}

std::string MediaBytes(size_t n, unsigned seed, bool video) {
  std::string bytes(n, '\0');
  // The term i * 7 repeats every 256 bytes, and i >> 8 shifts each such block by one. With seed 1,
  // byte 0 is 13 and byte 256 is 14.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + seed * 13 + (i >> 8)) & 0xFF);
  // EncodeAsStored encodes an .mpg file only when it starts with a zero byte.
  if (video && n > 0) bytes[0] = '\0';
  return bytes;
}

std::string JpegBytes(int width, int height, unsigned seed) {
  TBitmap picture(width, height, pf24bit);
  uint32_t noise = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const auto detail = static_cast<int>(noise >> 26);  // 0..63
      // A gradient plus noise can pass 255, and the mask wraps it: 240 + 40 gives 24. The noise
      // depends only on the seed, so equal arguments give equal pixels.
      picture.SetPixel(x, y, RGB((x * 255 / width + detail) & 0xFF, (y * 255 / height + detail) & 0xFF,
                                 (static_cast<int>(seed) * 40 + detail) & 0xFF));
    }
  TJPEGImage jpeg;
  jpeg.Assign(picture);
  return {jpeg.Data().begin(), jpeg.Data().end()};
}

std::string EncodeAsStored(const std::string& fileName, std::string bytes) {
  const UnicodeString name = platform::Utf8ToWide(fileName);
  // The key is derived from the file name, so bytes must be encoded under the name they will be
  // stored by.
  const UnicodeString key = MediaKeyText(name);
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  const auto size = static_cast<int64_t>(bytes.size());
  const size_t plus = name.rfind(L".+");
  const size_t dot = name.rfind(L'.');
  // The name picks the treatment. With ".+" the part after it, such as "wav", decides between
  // striped and whole; a plain .mpg has only its beginning encoded; other files stay as they are.
  if (plus != UnicodeString::npos) {
    if (IsSoundExtension(name.substr(plus + 2)))
      TransformBufferStriped(key, data, size, kSoundHeadLength, kSoundGapLength, kSoundStripeLength);
    else
      TransformBuffer(key, data, size);
  } else if (dot != UnicodeString::npos && (name.substr(dot) == L".mpg" || name.substr(dot) == L".MPG") &&
             size > 1 && bytes[0] == '\0') {
    // The marker replaces the zero byte and stays outside the encoded range, which starts at byte
    // 1 and ends at the length limit or the end of the file.
    bytes[0] = static_cast<char>(kVideoMarkerEncoded);
    TransformBuffer(key, data + 1, std::min<int64_t>(size - 1, kVideoEncodedLength));
  }
  return bytes;
}

void PackageBuilder::AddFile(const std::string& relative, const std::string& plainBytes) {
  plain[relative] = plainBytes;
  // Only the last part of the path goes into the encoding, "jez.+jpg" for "data/obr/jez.+jpg",
  // while both maps use the whole relative path.
  files[relative] = EncodeAsStored(fs::path(relative).filename().string(), plainBytes);
}

void PackageBuilder::RemoveFile(const std::string& relative) {
  files.erase(relative);
  plain.erase(relative);
}

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  // Working character by character keeps the ampersand of a replacement from being escaped again.
  // The double quote is included because WriteNode puts values between double quotes.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Without recursion: a test nests groups 10,000 deep.
void WriteNode(const PackageNode& top, std::string& out) {
  struct Frame {
    const PackageNode* node;
    // Index of the child to write next, which keeps the node's place while a whole subtree is
    // written above it on the stack.
    size_t next;
  };
  std::vector<Frame> stack;
  auto open = [&](const PackageNode& node) {
    out += "<" + node.name;
    for (const auto& [key, value] : node.attributes) out += " " + key + "=\"" + Escape(value) + "\"";
    // A childless node is closed within its own tag. The false result tells the caller to push no
    // frame, so no end tag follows.
    if (node.children.empty()) {
      out += "/>\n";
      return false;
    }
    out += ">\n";
    return true;
  };
  if (!open(top)) return;
  stack.push_back({&top, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.node->children.size()) {
      out += "</" + frame.node->name + ">\n";
      stack.pop_back();
      continue;
    }
    // The index moves on before the push below, which may reallocate the stack and invalidate
    // `frame`. The child lives in the tree, so its address stays good.
    const PackageNode& child = frame.node->children[frame.next++];
    if (open(child)) stack.push_back({&child, 0});
  }
}

}  // namespace

std::string PackageBuilder::Text() const {
  std::string text = declaration + "\n";
  WriteNode(root, text);
  // The tree is written as UTF-8 in both cases and converted as a whole. The declaration is not
  // adapted, so it has to be set to match `utf8`.
  return utf8 ? text : platform::Utf8ToAnsi(text);
}

fs::path PackageBuilder::Write(const fs::path& folder, const std::string& xmlName) const {
  fs::create_directories(folder);
  const fs::path xml = folder / xmlName;
  // Binary mode keeps line ends and media bytes exactly as built. Only the encoded `files` are
  // written below, not `plain`.
  std::ofstream(xml, std::ios::binary) << Text();
  for (const auto& [relative, bytes] : files) {
    const fs::path file = folder / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  return xml;
}

PackageBuilder PackageBuilder::Sample() {
  PackageBuilder p;
  // The dates in this sample mix year-last and year-first forms, with and without a time.
  p.root.Add("tworca").Set("idTworcy", "1").Set("uniqueId", "pakiet-autor-1").Set("predefiniowany", "0")
      .Set("dataDodania", "01-02-2020");
  p.root.Add("tworca").Set("idTworcy", "2").Set("uniqueId", "pakiet-autor-2").Set("dataEdycji", "2021-05-06 07:08");
  PackageNode& top = p.root.Add("grupa").Set("idGrupy", "10").Set("nazwaWyswietlana", "Zwierzęta");
  PackageNode& forest = top.Add("grupa").Set("idGrupy", "11").Set("nazwaWyswietlana", "Leśne").Set("opis", "Zwierzęta lasu")
                            .Set("dostepny", "1").Set("idTworcy", "1").Set("dataDodania", "2020-01-02");
  forest.Add("grupa").Set("idGrupy", "12").Set("nazwaWyswietlana", "Ptaki").Set("dostepny", "1");

  struct Item {
    const char* type;
    const char* folder;
    const char* uri;
  };
  // Adds one word with its group references and media items. An item without a folder is marked
  // virtual and gets no file. Each file uses up one seed, so the first word's four files take
  // seeds 1 to 4 and are 31000 to 34000 bytes long.
  auto word = [&](const char* napis, const char* bez, std::initializer_list<const char*> groups,
                  std::initializer_list<Item> items, unsigned seed) {
    PackageNode& w = p.root.Add("slowo").Set("napis", napis).Set("nazwa", bez).Set("napisBezOgonkow", bez)
                         .Set("opis", std::string("Słowo ") + napis).Set("dostepny", "1").Set("predefiniowane", "0")
                         .Set("dataDodania", "03-04-2021 10:20").Set("idTworcy", "1");
    for (const char* g : groups) w.Add("grupa").Set("idG", g);
    for (const Item& item : items) {
      PackageNode& m = w.Add("multi").Set("idTypu", item.type).Set("uri", item.uri).Set("dostepny", "1")
                           .Set("predefiniowana", "0").Set("dataDodania", "2021-04-03");
      if (item.folder) {
        m.Set("virtual", "0");
        const std::string name = item.uri;
        const bool video = name.size() > 4 && name.substr(name.size() - 4) == ".mpg";
        p.AddFile(std::string(item.folder) + name, MediaBytes(30000 + seed * 1000, seed, video));
        ++seed;
      } else {
        m.Set("virtual", "1");
      }
      m.Add("tworca").Set("idT", "2");
    }
  };
  word("jeż", "jez", {"11"},
       {{"1", "data/obr/", "jez.+jpg"},
        {"3", "data/mig/", "jez.mpg"},
        {"4", "data/lek/", "jez.+wav"},
        {"5", "data/oto/", "jez_las.+wav"},
        {"9", nullptr, ""},
        {"13", nullptr, ""}},
       1);
  word("wiewiórka", "wiewiorka", {"11", "12"},
       {{"2", "data/zd/", "wiewiorka.+jpg"},
        {"6", "data/ono/", "wiewiorka.+wav"},
        {"9", "data/pal/", "wiewiorka.+jpg"},
        {"10", "data/fon/", "wiewiorka.mpg"},
        {"11", "data/pic/", "wiewiorka_pic.+jpg"},
        {"12", "data/sce/", "wiewiorka.mpg"}},
       20);
  return p;
}

}  // namespace rivo::test
