#include "Voices.h"

namespace voicegen {

namespace {

// Festival's HTS voice of a female American speaker: the clearest and most natural of Debian's
// English voices (wide band, smooth pitch), chosen over flite's (band-limited to 8 kHz, buzzy)
// and espeak-ng's (formant synthesis, robotic).
Voice English() {
    return {"en", {"text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "{text}", "-o", "{wav}"}, 150, 0.92, true};
}

// Festival's Italian female diphone voice: recorded speech joined, rounder and less buzzy than
// espeak-ng's formant voice; its peaks reach full scale, which Speak rebuilds.
Voice Italian() {
    return {"it", {"text2wave", "-eval", "(voice_lp_diphone)", "{text}", "-o", "{wav}"}, 100, 0.92, true};
}

// espeak-ng's female voice of the language, slower than its default: a voice until a better one
// is packaged.
Voice Espeak(const std::string& language, const std::string& espeakVoice) {
    return {language, {"espeak-ng", "-v", espeakVoice + "+f3", "-s", "140", "-f", "{text}", "-w", "{wav}"}, 0, 0.95};
}

}  // namespace

std::optional<Voice> VoiceFor(const std::string& language) {
    if (language == "en") return English();
    if (language == "it") return Italian();
    struct Row {
        const char* language;
        const char* espeak;
    };
    static const Row kEspeak[] = {{"de", "de"},       {"es", "es"}, {"fr", "fr-fr"},
                                  {"pt_BR", "pt-br"}, {"pt", "pt"}, {"pl", "pl"},    {"ro", "ro"}};
    for (const Row& r : kEspeak)
        if (language == r.language) return Espeak(language, r.espeak);
    if (auto cut = language.find_first_of("_@"); cut != std::string::npos) {
        if (auto v = VoiceFor(language.substr(0, cut))) {
            v->language = language;
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace voicegen
