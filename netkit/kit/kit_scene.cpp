#include "netkit/kit/kit_scene.h"

#include "netkit/kit/function_define.h"
#include "netkit/kit/image_spiner.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/kit/waitting_ui.h"
#include "netkit/util/debug_log.h"
#include "platform/core/config_number.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace netkit {
namespace {

// The static inside the function is made on first use, so a caller that comes before the load
// still gets a valid object with default settings.
KitSettings& SettingsSlot() {
  static KitSettings settings;
  return settings;
}

// The look of the waiting cell, as config/netkit.json sets it: a panel (a sprite of the
// application's, or a plain rectangle) with a spinner image that an ImageSpiner turns and a line
// of text under it.
struct CellLook {
  int canvasSortingOrder = 900;
  std::vector<float> backdropColor{0, 0, 0, 0.35f};
  std::vector<float> panelSize{420, 300};
  std::vector<float> panelColor{0.12f, 0.12f, 0.16f, 0.92f};
  std::string panelSprite;  // none: a plain rectangle
  std::string spinnerSprite;
  std::vector<float> spinnerSize{96, 96};
  std::vector<float> spinnerPosition{0, 40};
  std::vector<float> spinnerColor{1, 1, 1, 1};
  float spinnerSpeed = -200;
  int textFontSize = 34;
  std::vector<float> textColor{1, 1, 1, 1};
  std::vector<float> textSize{380, 80};
  std::vector<float> textPosition{0, -80};
};
NETKIT_JSON_RECORD(CellLook, canvasSortingOrder, backdropColor, panelSize, panelColor, panelSprite,
                   spinnerSprite, spinnerSize, spinnerPosition, spinnerColor, spinnerSpeed,
                   textFontSize, textColor, textSize, textPosition)

// Every number of the look is checked against the range that works; one outside it is logged
// with its name and its default is used.
void CheckLook(CellLook& look) {
  using engine::ConfigNumber;
  using engine::NumberRange;
  const CellLook d;
  const auto name = [](const std::string& key) { return "config/netkit.json WaittingUI." + key; };
  const auto list = [&](const char* key, std::vector<float>& v, const std::vector<float>& dv,
                        NumberRange range) {
    // An entry past the default's length has 0 as its replacement. That value is not shown,
    // because ToColor and ToVector turn down a list of the wrong length as a whole.
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The index goes into the logged name, so a bad panel height appears as "config/netkit.json
      // WaittingUI.panelSize[1]".
      v[i] = static_cast<float>(ConfigNumber::Check(name(key + ("[" + std::to_string(i) + "]")),
                                                    v[i], range, i < dv.size() ? dv[i] : 0.0f));
    }
  };
  // Colour channels run from 0 to 1, so one written on a 0 to 255 scale, such as 128, is out of
  // range and gives way to that channel's default.
  constexpr NumberRange kUnit{0, 1};
  constexpr NumberRange kSize{1, 10000};  // canvas pixels: an element of no size is not seen
  constexpr NumberRange kPlace{-10000, 10000};
  look.canvasSortingOrder = ConfigNumber::CheckWhole(
      name("canvasSortingOrder"), look.canvasSortingOrder, {-32768, 32767}, d.canvasSortingOrder);
  list("backdropColor", look.backdropColor, d.backdropColor, kUnit);
  list("panelSize", look.panelSize, d.panelSize, kSize);
  list("panelColor", look.panelColor, d.panelColor, kUnit);
  list("spinnerSize", look.spinnerSize, d.spinnerSize, kSize);
  list("spinnerPosition", look.spinnerPosition, d.spinnerPosition, kPlace);
  list("spinnerColor", look.spinnerColor, d.spinnerColor, kUnit);
  // Degrees a second, either way round.
  look.spinnerSpeed = static_cast<float>(
      ConfigNumber::Check(name("spinnerSpeed"), look.spinnerSpeed, {-3600, 3600}, d.spinnerSpeed));
  look.textFontSize =
      ConfigNumber::CheckWhole(name("textFontSize"), look.textFontSize, {1, 1000}, d.textFontSize);
  list("textColor", look.textColor, d.textColor, kUnit);
  list("textSize", look.textSize, d.textSize, kSize);
  list("textPosition", look.textPosition, d.textPosition, kPlace);
}

CellLook ReadLook() {
  CellLook look;
  const engine::Result<std::string> text = engine::Resources::LoadText("config/netkit.json");
  if (!text) return look;
  try {
    const Json root = JsonHelper::Parse(*text);
    json::RequireObject(root);
    json::Field(root, "WaittingUI", look);
    CheckLook(look);
  } catch (const std::exception& e) {
    DebugLog::LogError(
        std::string("netkit: the WaittingUI values of config/netkit.json are not usable: ") +
        engine::Log::Escape(e.what()));
    look = CellLook{};
  }
  return look;
}

engine::Color ToColor(const std::vector<float>& v, engine::Color fallback) {
  // A colour needs exactly four entries. A list of three gives the fallback, even if each of its
  // numbers passed CheckLook.
  return v.size() == 4 ? engine::Color{v[0], v[1], v[2], v[3]} : fallback;
}
engine::Vector2 ToVector(const std::vector<float>& v, engine::Vector2 fallback) {
  return v.size() == 2 ? engine::Vector2{v[0], v[1]} : fallback;
}

// A rectangle of `size` at `position` from the parent's centre.
engine::GameObject* Centred(engine::Scene& scene, const char* name, engine::Transform* parent,
                            engine::Vector2 position, engine::Vector2 size) {
  return engine::ui::Object(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                            size);
}

}  // namespace

const KitSettings& InitKitSettings(const std::optional<std::string>& configPath) {
  // Assigns into the same object, so references handed out earlier stay valid and show the new
  // values after a second load.
  SettingsSlot() = LoadKitSettings(configPath);
  return SettingsSlot();
}

const KitSettings& CurrentKitSettings() { return SettingsSlot(); }

KitObjects BuildKitObjects(engine::Scene& scene) {
  KitObjects out;
  engine::GameObject* settings = scene.CreateObject("FunctionDefine");
  out.functionDefine = settings->AddComponent<FunctionDefine>();
  out.functionDefine->ApplySettings(CurrentKitSettings());

  const CellLook look = ReadLook();
  namespace ui = engine::ui;
  // Laid out for 1080x1920, following the screen's width.
  engine::GameObject* root =
      ui::MakeCanvas(scene, "WaittingUI", nullptr, look.canvasSortingOrder, {{1080, 1920}, 0.0f})
          ->gameObject();

  // The template: a full-screen backdrop that also keeps taps from the game while a request runs.
  engine::GameObject* temp = ui::StretchedObject(scene, "CellTemp", root->transform());
  ui::Fill(temp, ToColor(look.backdropColor, {0, 0, 0, 0.35f}), true);

  engine::GameObject* content =
      Centred(scene, "Content", temp->transform(), {0, 0}, ToVector(look.panelSize, {420, 300}));
  ui::Fill(content, ToColor(look.panelColor, {0.12f, 0.12f, 0.16f, 0.92f}), true)->sprite =
      look.panelSprite;

  engine::GameObject* spinner =
      Centred(scene, "Spinner", content->transform(), ToVector(look.spinnerPosition, {0, 40}),
              ToVector(look.spinnerSize, {96, 96}));
  engine::Image* spinnerImage =
      ui::Fill(spinner, ToColor(look.spinnerColor, engine::Color::White()), false);
  spinnerImage->sprite = look.spinnerSprite;
  spinnerImage->preserveAspect = true;
  spinner->AddComponent<ImageSpiner>()->speed = look.spinnerSpeed;

  engine::GameObject* label =
      Centred(scene, "Text", content->transform(), ToVector(look.textPosition, {0, -80}),
              ToVector(look.textSize, {380, 80}));
  ui::Label(label, "", look.textFontSize, ToColor(look.textColor, engine::Color::White()),
            engine::TextAnchor::MIDDLE_CENTER);

  out.waittingUI = root->AddComponent<WaittingUI>();
  return out;
}

void AppendKitState(Json& dump) {
  Json kit = Json::object();
  const FunctionDefine* fd = FunctionDefine::Instance();
  // A dump may be asked for when no settings object exists; the id is then 0, the same value that
  // means none.
  kit["userId"] = fd ? fd->userId : 0;
  kit["clock"] = ServerTimeTool::ServerTimeSpanSecondsInt32();
  kit["permissionsRequested"] = Permission::Requests();
  Json waiting = Json::object();
  // With no indicator, "waiting" is still written, as an empty object, so readers of the dump find
  // the same members either way.
  if (const WaittingUI* ui = WaittingUI::Instance()) {
    // A cell counts as shown only if its parents are active too; one without an object is written
    // as false.
    for (const auto& [name, cell] : ui->usedCells)
      waiting[name] = cell->gameObject && cell->gameObject->activeInHierarchy();
  }
  kit["waiting"] = std::move(waiting);
  dump["netkit"] = std::move(kit);
}

}  // namespace netkit
