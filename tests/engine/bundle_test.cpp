/*
 * Packs small archives in memory, opens them as asset bundles and checks the assets that come out,
 * or the errors when content is wrong, too large or damaged. Open builds a zip from entries and
 * loads it under a given path; the assets are then requested by name, and TakeErrors collects what
 * was reported meanwhile. A component type with fields of many shapes is described to the
 * reflection system, so that JSON templates can fill it by field name. The limit tests edit the
 * zip's own records by offset, so they depend on the layout of the format.
 */
#include <gmock/gmock.h>

#include "engine/base/background_work.h"
#include "engine/base/compression.h"
#include "engine/base/content_budget.h"
#include "engine/base/scope_exit.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/manifest.h"
#include "engine/bundle/text_asset.h"
#include "engine/bundle/zip_archive.h"
#include "engine/reflect/describe.h"
#include "engine/render/image_file.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// These defaults differ from the ones Sign gives its margins, so a test can tell a record filled
// in place from one made anew.
struct SignMargins {
  int left = 1;
  int right = 2;
};

struct SignPost final : Component {};

// Has a field for each shape of value that a template can hold. Handles point to objects without
// keeping them, and Refs hold assets.
struct Sign final : Component {
  Handle<Holon> owner;
  Handle<RectTransform> frame;
  std::vector<Handle<Sign>> neighbours;
  Ref<Sprite> sprite;
  Ref<Shader> shader;
  Color color;
  SignMargins margins{10, 20};
  std::map<int, std::string> labels;
};

const Kind& kSignMarginsKind = Describe<SignMargins>("SignMargins")
                                   .Record()
                                   .Field("left", &SignMargins::left)
                                   .Field("right", &SignMargins::right);
const Kind& kSignPostKind = Describe<SignPost, Component>("SignPost");
// Requires makes a Sign bring a SignPost with it. The template lists one as well, after the Sign,
// and the root must still end up with a single one.
const Kind& kSignKind = Describe<Sign, Component>("Sign")
                            .Requires<SignPost>()
                            .Field("owner", &Sign::owner)
                            .Field("frame", &Sign::frame)
                            .Field("neighbours", &Sign::neighbours)
                            .Field("sprite", &Sign::sprite)
                            .Field("shader", &Sign::shader)
                            .Field("color", &Sign::color)
                            .Field("margins", &Sign::margins)
                            .Field("labels", &Sign::labels);

// An empty path means the holon that carries the component, and other paths lead down from it. A
// sprite is named by bundle and asset with a colon between them.
const std::vector<ZipEntry> kView = {{"view.json", R"({
  "kind": "Holon", "name": "View",
  "components": [
    {"kind": "Sign", "owner": "", "frame": "Panel/Frame", "neighbours": ["Panel/Frame", null],
     "sprite": "atlas.kui:close", "shader": "UI/Default", "color": [1, 0, 0], "margins": {"left": 5},
     "labels": {"7": "seven"}},
    {"kind": "SignPost"},
    {"kind": "RectTransform", "offsetMax": [80, 50], "localScale": [2, 2]}],
  "children": [
    {"name": "Panel", "active": false, "children": [
      {"name": "Frame", "components": [{"kind": "RectTransform"}, {"kind": "Sign"}]}]}]})"}};

// The JSON and the picture share the name atlas, so the bundle lists that name twice. The text
// begins with a UTF-8 byte order mark, which must not show in the loaded text; its last escape
// ends before the h, which is no hexadecimal digit.
std::vector<ZipEntry> Atlas() {
  return {{"atlas.json", R"({"kind": "Sprites", "texture": "atlas", "sprites": [
             {"name": "close", "rect": [0, 0, 4, 2], "border": [1, 0, 1, 0]}, {"name": "all"}]})"},
          {"atlas.png", EncodePng(Bitmap(8, 8))},
          {"notes.txt", "\xEF\xBB\xBFhello"}};
}

Ref<AssetBundle> Open(std::string_view path, const std::vector<ZipEntry>& entries) {
  return AssetBundle::LoadFromMemory(path, MakeZip(entries));
}

using BundleTest = EngineTest;

TEST_F(BundleTest, ATemplateTakesEveryShapeOfValue) {
  // Opened before its dependency: assets are made on first request.
  const Ref<AssetBundle> view = Open("ui/view.kui", kView);
  const Ref<AssetBundle> atlas = Open("ui/Atlas.kui", Atlas());

  Holon& root = Require(view->Load<Holon>("View"));
  const Sign& sign = *root.GetComponent<Sign>();
  EXPECT_EQ(&root, view->GetMainAsset());
  // A template is an asset and not part of the scene, so a search by name does not find it.
  EXPECT_EQ(Holon::Find("View"), nullptr);
  EXPECT_EQ(root.GetComponents<SignPost>().size(), 1u);
  // A rect of 100 by 100 around its centre reaches from -50 to 50. Moving the upper corner to (80,
  // 50) makes it 130 by 100.
  EXPECT_EQ(root.GetRectTransform()->GetSizeDelta(), Vector2(130, 100));
  EXPECT_EQ(root.GetTransform()->GetLocalScale(), Vector3(2, 2, 1));
  EXPECT_EQ(root.GetTransform()->Find("Panel")->AsRect(), nullptr);
  // The atlas was opened as ui/Atlas.kui and the template says atlas.kui, so neither folder nor
  // case counts in the match.
  EXPECT_EQ(sign.sprite.Get(), atlas->Load<Sprite>("close"));
  EXPECT_EQ(sign.sprite->GetBorder(), Vector4(1, 0, 1, 0));
  EXPECT_EQ(sign.shader.Get(), Shader::Find("UI/Default"));
  EXPECT_EQ(sign.color, (Color{1, 0, 0, 1}));
  // The template sets just the left margin. The right one keeps Sign's 20, not the record's own 2.
  EXPECT_EQ(std::pair(sign.margins.left, sign.margins.right), std::pair(5, 20));
  EXPECT_EQ(sign.labels.at(7), "seven");
  EXPECT_EQ(atlas->LoadAll<Sprite>().size(), 2u);
  EXPECT_EQ(atlas->Load<TextAsset>("notes")->GetText(), "hello");
}

TEST_F(BundleTest, AClonesReferencesPointIntoItAndDieWithIt) {
  const Ref<AssetBundle> view = Open("view.kui", kView);
  const Handle<Holon> clone = Instantiate(*view->Load<Holon>("view"));
  const Handle<Sign> sign = clone->GetComponent<Sign>();
  const Handle<RectTransform> frame = sign->frame;
  EXPECT_EQ(sign->owner, clone);
  EXPECT_EQ(frame.Get(), clone->GetTransform()->Find("Panel/Frame"));
  // The path names a holon, and the field's type picks the component on it. The null in the list
  // stays as an empty element, so positions are kept.
  EXPECT_THAT(sign->neighbours, ElementsAre(frame->GetHolon()->GetComponent<Sign>(), nullptr));
  EXPECT_FALSE(sign->sprite) << "its bundle is not loaded";

  Destroy(clone.Get());
  // Destroy is followed by a frame before the handles are checked. The template's own references
  // must outlive its clone.
  RunFrames();
  EXPECT_FALSE(clone || sign || frame);
  EXPECT_TRUE(view->Load<Holon>("view")->GetComponent<Sign>()->frame);
}

TEST_F(BundleTest, UnloadingKeepsOrDestroysWhatIsInUse) {
  for (const bool withAssets : {false, true}) {
    const Ref<AssetBundle> atlas = Open("atlas.kui", Atlas());
    const Ref<Sprite> held = atlas->Load<Sprite>("close");
    const Handle<Texture> texture = held->GetTexture();
    // A Handle keeps nothing alive, so this sprite goes in both rounds, while the Ref keeps the
    // other one and its texture through Unload(false). Unload(true) destroys them even so, and the
    // Ref then reads as null.
    const Handle<Sprite> unused = atlas->Load<Sprite>("all");
    atlas->Unload(withAssets);
    RunFrames();
    EXPECT_FALSE(atlas || AssetBundle::Find("atlas.kui") || unused);
    EXPECT_EQ(!held, withAssets);
    EXPECT_EQ(!texture, withAssets);
  }
}

TEST_F(BundleTest, ABadTemplateNamesItsBundleElementAndProperty) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"kind": "Sing"})", "\"Sing\""},
      {R"({"kind": "Sign", "colour": [1, 1, 1]})", "\"colour\""},
      {R"({"kind": "Sign", "color": "red"})", "Sign.color"},
      {R"({"kind": "Sign", "margins": {"left": true}})", "Sign.margins.left"},
      {R"({"kind": "Sign", "frame": "Nowhere"})", "Sign.frame"},
      {R"({"kind": "Sign", "frame": ""})", "has no RectTransform"},
      {R"({"kind": "Sign", "sprite": "absent"})", "Sign.sprite"},
      {R"({"kind": "Sign", "owner": "bad"})", "Sign.owner"},
      {R"({"kind": "RectTransform", "sizeDelta": [1]})", "RectTransform.sizeDelta"},
      {R"({"kind": "RectTransform", "rect": [0, 0, 1, 1]})", "read-only"},
      {R"({"kind": "Transform", "parent": null})", "\"parent\""},
  };
  for (const auto& [component, part] : cases) {
    const std::string json =
        R"({"kind": "Holon", "children": [{"name": "Kid", "components": [)" + component + "]}]}";
    const Ref<AssetBundle> bundle = Open("x.kui", {{"bad.json", json}, {"good.txt", "1"}});
    EXPECT_EQ(bundle->GetMainAsset(), nullptr);
    // The broken template does not take its neighbour with it. It has now been asked for twice,
    // yet a single error is expected.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 1u);
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("x.kui"), HasSubstr("Kid"), HasSubstr(part))));
  }
}

TEST_F(BundleTest, OversizedContentGivesNoAssetOrNoBundle) {
  std::string deep = R"({"kind": "Holon", "children": [)";
  for (int level = 0; level < 50000; ++level) deep += R"({"children": [)";
  // Runs once more than the loop above, to close the root as well.
  for (int level = 0; level <= 50000; ++level) deep += "]}";
  EXPECT_EQ(Open("x.ab", {{"deep.json", deep}})->GetMainAsset(), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("levels deep")));

  std::vector<ZipEntry> chain;
  // Each template refers to the next one by name, so making the first asks for the second and so
  // on. The nesting is in the references here, not in the JSON.
  for (int link = 0; link < 5000; ++link) {
    const auto json =
        fmt::format(R"({{"kind": "Holon", "components": [{{"kind": "Sign", "owner": "{}"}}]}})", link + 1);
    chain.push_back({fmt::format("{}.json", link), json});
  }
  EXPECT_EQ(Open("x.ab", chain)->GetMainAsset(), nullptr);
  EXPECT_THAT(TakeErrors().at(0), HasSubstr("too long"));

  std::string bomb = MakeZip(kView);
  constexpr size_t kSizeField = 24;
  // The size in the central directory, least significant byte first, now claims 2,147,483,647
  // bytes. The search runs from the back because the directory follows the packed data.
  bomb.replace(bomb.rfind("PK\1\2") + kSizeField, 4, "\xFF\xFF\xFF\x7F");
  EXPECT_FALSE(AssetBundle::LoadFromMemory("x.ab", bomb));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("MiB")));

  // Within the limits, a claim that the packed bytes do not fill is damage, found as the entry is read.
  constexpr size_t kLocalSizeField = 22;
  // Changes the inflated size in the directory and in the entry's local header alike, so that the
  // two agree and the claim itself is tested.
  const auto claim = [&](std::string_view size) {
    bomb = MakeZip(kView);
    bomb.replace(bomb.rfind("PK\1\2") + kSizeField, 4, size);
    bomb.replace(bomb.find("PK\3\4") + kLocalSizeField, 4, size);
    EXPECT_FALSE(AssetBundle::LoadFromMemory("x.ab", bomb));
  };
  // Claims 256 KiB, and the later call 288 MiB. The explicit length is needed because the bytes
  // begin with zeros, which would end a plain string.
  claim(std::string_view("\0\0\x04\0", 4));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("view.json is damaged")));
  claim(std::string_view("\0\0\0\x12", 4));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("claim more than")));

  // Entries that all point at the same packed bytes.
  const std::string zeros = MakeZip(std::vector<ZipEntry>{{"zeros.txt", std::string(1 << 20, '\0')}});
  const size_t directory = zeros.rfind("PK\1\2");
  const size_t end = zeros.rfind("PK\5\6");
  std::string shared = zeros.substr(0, end);
  // Appends the one directory record eight more times. Nine entries then claim 9 MiB, although the
  // archive holds the packed bytes of just one.
  for (int copy = 0; copy < 8; ++copy) shared += zeros.substr(directory, end - directory);
  std::string record = zeros.substr(end);
  constexpr size_t kCountFields = 8;
  constexpr size_t kDirectorySizeField = 12;
  // Two counts of two bytes each, for this disk and in total, both become 9. The directory's
  // offset stays right because its start has not moved.
  record.replace(kCountFields, 4, std::string_view("\x09\0\x09\0", 4));
  const auto directorySize = static_cast<uint32_t>(9 * (end - directory));
  for (size_t i = 0; i < 4; ++i)
    record[kDirectorySizeField + i] = static_cast<char>(directorySize >> (8 * i));
  EXPECT_FALSE(AssetBundle::LoadFromMemory("x.ab", shared + record));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("claim more than")));
}

// A small archive may inflate a thousand times over: what its entries inflate to is charged to the content
// budget before they are inflated, and as long as a text or a font keeps the bytes.
TEST_F(BundleTest, InflatedEntriesDrawOnTheContentBudget) {
  const size_t used = ContentBudget::Used();
  ContentBudget::SetLimit(used + (8 << 20));
  // Restores the limit on every way out, also when an ASSERT returns early, so later tests do not
  // run under the small budget.
  const ScopeExit restore([] { ContentBudget::SetLimit(ContentBudget::kDefaultLimit); });
  const std::string zeros(16 << 20, '\0');
  // Each run of zeros inflates to 16 MiB, twice what the budget has left, though the archive as a
  // whole is below 128 KiB.
  const std::string archive = MakeZip(std::vector<ZipEntry>{
      {"notes.txt", "kept"}, {"bytes.bytes", zeros}, {"font.ttf", zeros}, {"document.json", zeros}});
  ASSERT_LT(archive.size(), size_t{128} << 10);

  Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory("x.ab", archive);
  ASSERT_TRUE(bundle);
  // Opening charges the four bytes of the small text and nothing for the large entries. These are
  // refused when they are asked for, with one error each, and do not keep the bundle from opening.
  EXPECT_EQ(ContentBudget::Used(), used + 4);
  EXPECT_EQ(bundle->Load<TextAsset>("notes")->GetText(), "kept");
  for (const char* name : {"bytes", "font", "document"}) {
    EXPECT_EQ(bundle->LoadAsset(name), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(name), HasSubstr("content budget"))));
  }
  bundle->Unload(true);
  RunFrames();
  EXPECT_EQ(ContentBudget::Used(), used);
}

TEST_F(BundleTest, AnEntryThatInflatesFarPastItsPackedSizeReadsWhole) {
  std::string zeros(3 << 20, '\0');
  // A last byte unlike the rest shows a result that was cut short or filled up with zeros.
  zeros.back() = 'z';
  const ZipArchive archive(MakeZip(std::vector<ZipEntry>{{"zeros.bytes", zeros}}));
  EXPECT_EQ(archive.Read("zeros.bytes"), zeros);
}

TEST_F(BundleTest, DamageNeverCrashes) {
  std::vector<ZipEntry> entries = Atlas();
  entries.push_back(kView[0]);
  const std::string whole = MakeZip(entries);
  EXPECT_TRUE(AssetBundle::LoadFromMemory("atlas.kui", whole, Crc32(whole)));
  // The third argument is the checksum that the archive must have; one that is off by 1 refuses an
  // intact archive.
  EXPECT_FALSE(AssetBundle::LoadFromMemory("atlas.kui", whole, Crc32(whole) + 1));

  // Assets are made on first request, so opening alone would leave much of the damaged content
  // untouched. A refused bundle is a valid outcome here.
  const auto loadAll = [](const Ref<AssetBundle>& bundle) {
    if (!bundle) return;
    bundle->StartReport();
    bundle->LoadAllAssets();
  };
  for (size_t at = 0; at < whole.size(); ++at) {
    EXPECT_FALSE(AssetBundle::LoadFromMemory("atlas.kui", whole.substr(0, at))) << "cut at " << at;
    std::string flipped = whole;
    flipped[at] ^= 0xFF;
    // A flipped byte may or may not be noticed, so no result is checked; the loads just have to
    // return.
    loadAll(AssetBundle::LoadFromMemory("atlas.kui", flipped));
  }
  // Damage from before the packing passes the archive's own check, and reaches the decoders.
  for (ZipEntry& entry : entries) {
    for (char& byte : entry.bytes) {
      // Flips the lowest bit and, after the load, flips it back, so there is one damaged byte at a
      // time. Open packs the entries anew, which makes the zip's checksum match the damaged bytes.
      byte ^= 1;
      loadAll(Open("atlas.kui", entries));
      byte ^= 1;
    }
    RunFrames();
  }
  // Discards the many errors that the damage has caused.
  TakeErrors();
}

TEST_F(BundleTest, AnAsynchronousOpenAnswersInALaterFrame) {
  // In lockstep one call of RunFrames is enough for both requests to finish, and neither can be
  // done before it, so the checks do not depend on the speed of a thread.
  BackgroundWork::SetLockstep(true);
  const auto good = AssetBundle::LoadFromMemoryAsync("atlas.kui", MakeZip(Atlas()));
  const auto missing = AssetBundle::LoadFromFileAsync("/no/such.kui");
  EXPECT_FALSE(good->IsDone());
  RunFrames();
  ASSERT_TRUE(good->IsDone() && missing->IsDone());
  EXPECT_THAT(good->GetBundle()->GetAllAssetNames(), ElementsAre("atlas", "atlas", "notes"));
  // A file that cannot be opened still completes its request, with no bundle and one error.
  EXPECT_FALSE(missing->GetBundle());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("/no/such.kui")));
}

TEST_F(BundleTest, AManifestsCopyListsIndirectDependenciesOnce) {
  const Ref<AssetBundle> bundle = Open("ui.kui", {{"ui.json", R"({"kind": "Manifest", "dependencies":
      {"a": ["b", "d"], "b": ["c", "d"], "c": ["a"]}})"}});
  // The copy must hold its own data, since the bundle and its assets are destroyed before it is
  // read.
  const Ref<Manifest> manifest = bundle->Load<Manifest>("ui")->Copy();
  bundle->Unload(true);
  // The c entry leads back to a, so the walk has to stop at names it has seen and leave out the
  // one asked about; d is reached both directly and through b but is listed once. An unknown name
  // gives an empty list.
  EXPECT_THAT(manifest->GetAllDependencies("a"), ElementsAre("b", "c", "d"));
  EXPECT_THAT(manifest->GetAllDependencies("z"), ElementsAre());
}

}  // namespace
}  // namespace lantern
