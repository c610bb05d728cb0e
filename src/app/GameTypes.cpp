/*
 * Ties each component class of the game to the name that scene data uses for it. GameSession::Open
 * calls this on a new runtime's registry, before StartUp loads the first scene, because a scene
 * can only name types that are already there. In each line the text repeats the class name, odd
 * spellings included.
 */
#include "app/GameTypes.h"

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "ads/AdMob1.h"
#include "ads/AdMob2.h"
#include "ads/AdReward.h"
#include "ads/BannerAddControl.h"
#include "ads/BannerControl2.h"
#include "consent/AfterAgeGate.h"
#include "consent/AgeData.h"
#include "consent/ConsentQuestion.h"
#include "consent/ParentalGate.h"
#include "consent/SettingsMenu.h"
#include "consent/TMPHyperlink.h"
#include "export/CaptureScreen.h"
#include "export/KeepMagazine.h"
#include "export/PictureFlight.h"
#include "export/ScreenShot.h"
#include "platform/Registry.h"
#include "shell/ButtonsCooldown.h"
#include "shell/CanvasScript.h"
#include "shell/CloseApp.h"
#include "shell/CloseOnBack.h"
#include "shell/ExitOnBack.h"
#include "shell/GoToLink.h"
#include "shell/GrownUpsOnly.h"
#include "shell/LanguageWait.h"
#include "shell/LoadingBar.h"
#include "shell/OopsCloud.h"
#include "shell/SoundButton.h"
#include "shell/SoundControl.h"
#include "shell/SoundManager.h"
#include "shell/StuckHint.h"
#include "shell/TextBoxes.h"
#include "shell/Tranzition.h"
#include "shell/TranzitionOutNew.h"
#include "shell/VersionUpdate.h"
#include "stage/LoadPodium.h"
#include "stage/LoadRevista.h"
#include "stage/ArchiveRoom.h"
#include "stage/StickerBoard.h"
#include "stage/CoverMarks.h"
#include "stage/StickerLayer.h"
#include "stage/StickerTray.h"
#include "stage/LoadReviste.h"
#include "stage/Message.h"
#include "stage/PhotosLoad.h"
#include "stage/SerilizeElements.h"
#include "wardrobe/AnimationBlink.h"
#include "wardrobe/CategoryButtons.h"
#include "wardrobe/CharacterBlink.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/CharacterSelect.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/PaintPots.h"
#include "wardrobe/MenuControls.h"
#include "wardrobe/ScrollButtons.h"
#include "wardrobe/SelectMenuScript.h"
#include "wardrobe/WornFigure.h"

namespace pp {

// The template argument picks the class and the text is what scene files say, so the two can part
// without a compile error. When a class is renamed, the text has to stay as the scene data has it,
// or the data has to change along with it.
void RegisterGameTypes(Registry& r) {
    // Shell: music, sounds, scene changes, links, small interface pieces
    r.Add<SoundManager>("SoundManager");
    r.Add<StuckHint>("StuckHint");
    r.Add<SoundControl>("SoundControl");
    r.Add<SoundButton>("SoundButton");
    r.Add<Tranzition>("Tranzition");
    // A separate type from Tranzition, although its name begins the same way.
    r.Add<TranzitionOutNew>("TranzitionOutNew");
    r.Add<LoadingBar>("LoadingBar");
    r.Add<LanguageWait>("LanguageWait");
    r.Add<CloseApp>("CloseApp");
    r.Add<GoToLink>("GoToLink");
    r.Add<OopsCloud>("OopsCloud");
    r.Add<TextBoxes>("TextBoxes");
    r.Add<ButtonsCooldown>("ButtonsCooldown");
    r.Add<VersionUpdate>("VersionUpdate");
    r.Add<CanvasScript>("CanvasScript");
    // Invariants finds this component on the current screen and asks it whether the exit dialog is
    // open.
    r.Add<ExitOnBack>("ExitOnBack");
    r.Add<CloseOnBack>("CloseOnBack");
    r.Add<GrownUpsOnly>("GrownUpsOnly");
    // Wardrobe: the roster, the figure, dressing, menus, chooser, eyes
    r.Add<CharacterInit>("CharacterInit");
    // Invariants::CheckFigure looks for this component on the active objects, then compares the
    // layers below it with the outfit row.
    r.Add<LoadCharacterDressup>("LoadCharacterDressup");
    r.Add<PaintPots>("PaintPots");
    r.Add<SelectMenuScript>("SelectMenuScript");
    r.Add<CategoryButtons>("CategoryButtons");
    r.Add<MenuControls>("MenuControls");
    r.Add<ScrollButtons>("ScrollButtons");
    r.Add<CharacterSelect>("CharacterSelect");
    r.Add<WornFigure>("WornFigure");
    r.Add<CharacterBlink>("CharacterBlink");
    r.Add<AnimationBlink>("AnimationBlink");
    // Stage: decoration, photos, cover, saved magazines, archive, bubble
    r.Add<LoadPodium>("LoadPodium");
    r.Add<PhotosLoad>("PhotosLoad");
    r.Add<LoadRevista>("LoadRevista");
    r.Add<CoverMarks>("CoverMarks");
    r.Add<StickerLayer>("StickerLayer");
    r.Add<StickerBoard>("StickerBoard");
    r.Add<StickerTray>("StickerTray");
    // Its static members read and inspect the magazine file, and Invariants calls them without
    // looking for a component in the scene.
    r.Add<SerilizeElements>("SerilizeElements");
    // One letter apart from LoadRevista above, yet another class: a slip in either text would
    // attach the wrong behaviour to a scene object.
    r.Add<LoadReviste>("LoadReviste");
    r.Add<ArchiveRoom>("ArchiveRoom");
    r.Add<Message>("Message");
    // Pictures: the camera buttons and the kept magazine
    r.Add<ScreenShot>("ScreenShot");
    r.Add<CaptureScreen>("CaptureScreen");
    r.Add<KeepMagazine>("KeepMagazine");
    r.Add<PictureFlight>("PictureFlight");
    // Advertising: the ad manager, its controllers, the older ad scripts
    r.Add<AdMob>("AdMob");
    r.Add<AdBanner>("AdBanner");
    r.Add<AdInterstitial>("AdInterstitial");
    r.Add<AdReward>("AdReward");
    r.Add<BannerAddControl>("BannerAddControl");
    // AdMob, AdMob1 and AdMob2 are three types told apart only by the final digit.
    r.Add<AdMob1>("AdMob1");
    r.Add<AdMob2>("AdMob2");
    r.Add<BannerControl2>("BannerControl2");
    // Age and consent
    r.Add<AgeData>("AgeData");
    r.Add<AfterAgeGate>("AfterAgeGate");
    r.Add<SettingsMenu>("SettingsMenu");
    r.Add<TMPHyperlink>("TMPHyperlink");
    r.Add<ConsentQuestion>("ConsentQuestion");
    // Invariants finds this component to count how often the gate is opened.
    r.Add<ParentalGate>("ParentalGate");
}

}  // namespace pp
