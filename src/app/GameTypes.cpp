#include "app/GameTypes.h"

#include "platform/Registry.h"
#include "shell/ButtonsCooldown.h"
#include "shell/GoToLink.h"
#include "shell/SoundButton.h"
#include "shell/SoundControl.h"
#include "shell/SoundManager.h"
#include "shell/TextBoxes.h"
#include "shell/TranzitionOutNew.h"
#include "shell/VersionUpdate.h"
#include "stage/LoadPodium.h"
#include "stage/LoadRevista.h"
#include "stage/LoadReviste.h"
#include "stage/Message.h"
#include "stage/PhotosLoad.h"
#include "stage/SerilizeElements.h"
#include "wardrobe/AnimationBlink.h"
#include "wardrobe/CharacterBlink.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/CharacterSelect.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/MenuControls.h"
#include "wardrobe/ScrollButtons.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp {

void RegisterGameTypes(Registry& r) {
    // Shell: music, sounds, scene changes, links, small interface pieces
    r.Add<SoundManager>("SoundManager");
    r.Add<SoundControl>("SoundControl");
    r.Add<SoundButton>("SoundButton");
    r.Add<TranzitionOutNew>("TranzitionOutNew");
    r.Add<GoToLink>("GoToLink");
    r.Add<TextBoxes>("TextBoxes");
    r.Add<ButtonsCooldown>("ButtonsCooldown");
    r.Add<VersionUpdate>("VersionUpdate");
    // Wardrobe: the roster, the figure, dressing, menus, chooser, eyes
    r.Add<CharacterInit>("CharacterInit");
    r.Add<LoadCharacterDressup>("LoadCharacterDressup");
    r.Add<SelectMenuScript>("SelectMenuScript");
    r.Add<MenuControls>("MenuControls");
    r.Add<ScrollButtons>("ScrollButtons");
    r.Add<CharacterSelect>("CharacterSelect");
    r.Add<CharacterBlink>("CharacterBlink");
    r.Add<AnimationBlink>("AnimationBlink");
    // Stage: decoration, photos, cover, saved magazines, archive, bubble
    r.Add<LoadPodium>("LoadPodium");
    r.Add<PhotosLoad>("PhotosLoad");
    r.Add<LoadRevista>("LoadRevista");
    r.Add<SerilizeElements>("SerilizeElements");
    r.Add<LoadReviste>("LoadReviste");
    r.Add<Message>("Message");
}

}  // namespace pp
