/*
 * Supplies the translated words for drawings and multiplies the drawing jobs by language. Each job
 * marked as having words gets one copy per language, whose draw function sets a thread-local
 * language index, runs the original drawing and restores the index. Drawing code asks for its text
 * in English, and the lookup answers from the table by that index, or returns the English itself
 * when none is set. A text without a row, or a translation with a different number of lines,
 * throws, so a gap stops the drawing instead of showing the wrong words.
 */
#include "Words.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace art {

namespace {

// The order of every row's translations.
const std::vector<std::string> kLanguages = {"es", "fr", "de", "it", "pt_BR", "pl", "ro"};

// One text in all languages. The English is the lookup key, so changing the wording or a line
// break in a drawing means changing it here too.
struct Row {
    // Compared whole, including punctuation and line breaks: "WOW" and "WOW!" are separate rows,
    // with "WAOUH" and "WAOUH" plus a no-break space and "!" in French.
    const char* english;
    // Indexed by position in kLanguages, so index 2 is German. A new language needs a larger array
    // and a word at the same position in every row; a row left short would still compile, with a
    // null pointer in the gap.
    std::array<const char*, 7> said;
};

// Short and warm for a child where a child reads them; the settings' and the grown-ups' words as
// in the catalogues. French keeps a no-break space before "!" and "?", so they never stand alone.
// The greetings are the spoken ones (voice.greeting.* of the catalogues), split where the bubble
// splits them.
const Row kWords[] = {
    // Answers and ways on.
    {"Yes", {"Sí", "Oui", "Ja", "Sì", "Sim", "Tak", "Da"}},
    {"No", {"No", "Non", "Nein", "No", "Não", "Nie", "Nu"}},
    {"Play", {"Jugar", "Jouer", "Spielen", "Gioca", "Jogar", "Graj", "Joacă"}},
    {"OK", {"Vale", "OK", "OK", "OK", "OK", "OK", "OK"}},
    {"Cancel", {"Cancelar", "Annuler", "Abbrechen", "Annulla", "Cancelar", "Anuluj", "Anulează"}},
    {"GO", {"YA", "HOP", "LOS", "VIA", "VAI", "HOP", "HAI"}},
    {"Privacy policy",
     {"Privacidad", "Confidentialité", "Datenschutz", "Privacy", "Privacidade", "Prywatność", "Confidențialitate"}},
    {"Privacy settings",
     {"Ajustes de privacidad", "Réglages de confidentialité", "Datenschutz-Optionen", "Impostazioni privacy",
      "Ajustes de privacidade", "Ustawienia prywatności", "Setări de confidențialitate"}},
    {"Withdraw consent",
     {"Retirar consentimiento", "Retirer mon accord", "Einwilligung widerrufen", "Revoca consenso",
      "Retirar consentimento", "Wycofaj zgodę", "Retrage acordul"}},
    // Questions and hints.
    {"Leave the game?",
     {"¿Salimos del juego?", "On quitte le jeu\u00a0?", "Das Spiel verlassen?", "Vuoi uscire dal gioco?",
      "Sair do jogo?", "Wyjść z gry?", "Ieșim din joc?"}},
    {"Do you like Petal Press?",
     {"¿Te gusta Petal Press?", "Tu aimes Petal Press\u00a0?", "Magst du Petal Press?", "Ti piace Petal Press?",
      "Você gosta do Petal Press?", "Lubisz Petal Press?", "Îți place Petal Press?"}},
    {"Tap a photo",
     {"Toca una foto", "Touche une photo", "Tipp ein Foto an", "Tocca una foto", "Toque numa foto", "Dotknij zdjęcia",
      "Atinge o poză"}},
    {"Choose a photo!",
     {"¡Elige una foto!", "Choisis une photo\u00a0!", "Such ein Foto aus!", "Scegli una foto!", "Escolha uma foto!",
      "Wybierz zdjęcie!", "Alege o poză!"}},
    // The models' greetings.
    {"Hi, I'm Amelia!",
     {"¡Hola, soy Amelia!", "Coucou, c'est Amelia\u00a0!", "Hallo, ich bin Amelia!", "Ciao, sono Amelia!",
      "Oi, eu sou a Amelia!", "Cześć, jestem Amelia!", "Bună, sunt Amelia!"}},
    {"Hi, I'm Elle!",
     {"¡Hola, soy Elle!", "Coucou, c'est Elle\u00a0!", "Hallo, ich bin Elle!", "Ciao, sono Elle!", "Oi, eu sou a Elle!",
      "Cześć, jestem Elle!", "Bună, sunt Elle!"}},
    {"Hi, I'm Lydia!",
     {"¡Hola, soy Lydia!", "Coucou, c'est Lydia\u00a0!", "Hallo, ich bin Lydia!", "Ciao, sono Lydia!",
      "Oi, eu sou a Lydia!", "Cześć, jestem Lydia!", "Bună, sunt Lydia!"}},
    {"Hi, I'm Mia!",
     {"¡Hola, soy Mia!", "Coucou, c'est Mia\u00a0!", "Hallo, ich bin Mia!", "Ciao, sono Mia!", "Oi, eu sou a Mia!",
      "Cześć, jestem Mia!", "Bună, sunt Mia!"}},
    {"Hi, I'm Violet!",
     {"¡Hola, soy Violet!", "Coucou, c'est Violet\u00a0!", "Hallo, ich bin Violet!", "Ciao, sono Violet!",
      "Oi, eu sou a Violet!", "Cześć, jestem Violet!", "Bună, sunt Violet!"}},
    {"Let's dress up!",
     {"¡Vamos a vestirnos!", "On s'habille\u00a0?", "Mach mich schick!", "Vestiamoci!", "Vamos nos vestir!",
      "Przebierzmy się!", "Hai să ne îmbrăcăm!"}},
    {"Pick my outfit!",
     {"¡Elige mi ropa!", "Choisis ma tenue\u00a0!", "Such mein Outfit aus!", "Scegli il mio vestito!",
      "Escolha minha roupa!", "Wybierz mi strój!", "Alege-mi hainele!"}},
    {"Let's get glam!",
     {"¡A ponernos guapas!", "On se fait belles\u00a0?", "Wir machen uns schön!", "Facciamoci belle!",
      "Vamos ficar lindas!", "Będzie pięknie!", "Hai să fim elegante!"}},
    {"Style me, please!",
     {"¡Vísteme, por favor!", "Habille-moi joliment\u00a0!", "Zieh mich bitte an!", "Vestimi, per favore!",
      "Me vista, por favor!", "Ubierz mnie, proszę!", "Îmbracă-mă, te rog!"}},
    {"Time to sparkle!",
     {"¡Es hora de brillar!", "On va briller\u00a0!", "Zeit zum Funkeln!", "È ora di brillare!", "Hora de brilhar!",
      "Czas zabłysnąć!", "Hai să strălucim!"}},
    // The mastheads: magazine names a child of the language would give.
    {"SPARKLE", {"BRILLO", "PAILLETTE", "GLITZER", "SCINTILLA", "BRILHO", "BROKAT", "SCLIPICI"}},
    {"STARLET", {"ESTRELLITA", "ÉTOILE", "STERNCHEN", "STELLINA", "ESTRELINHA", "GWIAZDKA", "STELUȚA"}},
    {"PETAL", {"PÉTALO", "PÉTALE", "BLÜMCHEN", "PETALO", "PÉTALA", "PŁATEK", "PETALĂ"}},
    {"CHIC KIDS",
     {"PEQUES CHIC", "P'TITS CHICS", "SCHICKE KIDS", "BIMBI CHIC", "CRIANÇA CHIC", "MODNE DZIECI", "COPII CHIC"}},
    {"TWIRL", {"VUELTAS", "PIROUETTE", "WIRBEL", "GIRAVOLTA", "RODOPIO", "PIRUET", "PIRUETĂ"}},
    {"BLOSSOM", {"FLOR", "FLEUR", "BLÜTE", "FIORE", "FLOR", "KWIAT", "FLOARE"}},
    {"DAZZLE", {"DESTELLO", "ÉCLAT", "FUNKEL", "SPLENDORE", "ESTRELA", "BLASK", "STRĂLUCIRE"}},
    {"RAINBOW", {"ARCOÍRIS", "ARC-EN-CIEL", "REGENBOGEN", "ARCOBALENO", "ARCO-ÍRIS", "TĘCZA", "CURCUBEU"}},
    // Cover lines.
    {"Best Dressed!",
     {"¡La más elegante!", "La plus chic\u00a0!", "Super schick!", "La più elegante!", "A mais estilosa!",
      "Najmodniejsza!", "Cea mai elegantă!"}},
    {"NEW\nlooks!",
     {"NUEVOS\nestilos", "NOUVEAUX\nlooks\u00a0!", "NEUE\nLooks!", "NUOVI\nlook!", "NOVOS\nlooks!", "NOWE\nstroje!",
      "ȚINUTE\nnoi!"}},
    {"Style\nStar\nthis week",
     {"Estrella\nde estilo\nde hoy", "Star\ndu style\ndu jour", "Mode-\nStar\nder Woche", "Stella\ndi stile\ndi oggi",
      "Estrela\ndo estilo\ndo dia", "Gwiazda\nstylu\ntygodnia", "Vedeta\nstilului\nde azi"}},
    {"TOP 10\noutfits",
     {"TOP 10\nlooks", "TOP 10\ntenues", "TOP 10\nOutfits", "TOP 10\nlook", "TOP 10\nlooks", "TOP 10\nstrojów",
      "TOP 10\nținute"}},
    {"Super\nCute!",
     {"¡Súper\nmona!", "Trop\nmignon\u00a0!", "Super\nsüß!", "Super\ncarina!", "Super\nfofa!", "Super\nsłodko!",
      "Super\ndrăguț!"}},
    {"Fashion Week!",
     {"¡Semana de la moda!", "Fashion Week\u00a0!", "Modewoche!", "Settimana della moda!", "Semana de moda!",
      "Tydzień mody!", "Săptămâna modei!"}},
    {"100%\nsparkle",
     {"100%\nbrillo", "100\u00a0%\npaillettes", "100\u00a0%\nGlitzer", "100%\nbrillantini", "100%\nbrilho",
      "100%\nblasku", "100%\nsclipici"}},
    {"Dream\noutfits\ninside!",
     {"Looks\nde ensueño\n¡aquí!", "Des tenues\nde rêve\ndedans\u00a0!", "Traum-\nOutfits\nim Heft!",
      "Look\nda sogno\ndentro!", "Looks\ndos sonhos\naqui!", "Wymarzone\nstroje\nw środku!",
      "Ținute\nde vis\nînăuntru!"}},
    {"WOW!", {"¡GUAU!", "WAOUH\u00a0!", "WOW!", "WOW!", "UAU!", "ŁAŁ!", "UAU!"}},
    // Word stickers, in capitals.
    {"NEW!", {"¡NUEVO!", "NOUVEAU\u00a0!", "NEU!", "NUOVO!", "NOVO!", "NOWE!", "NOU!"}},
    {"WOW", {"GUAU", "WAOUH", "WOW", "WOW", "UAU", "ŁAŁ", "UAU"}},
    // The simulated ads the desktop shows where the ad network's would be.
    {"AD", {"ANUNCIO", "PUB", "ANZEIGE", "ANNUNCIO", "ANÚNCIO", "REKLAMA", "RECLAMĂ"}},
    {"Test ad",
     {"Anuncio de prueba", "Pub de test", "Testanzeige", "Annuncio di prova", "Anúncio de teste", "Reklama testowa",
      "Reclamă de test"}},
    {"simulated banner",
     {"banner simulado", "bannière simulée", "simuliertes Banner", "banner simulato", "banner simulado",
      "symulowany baner", "banner simulat"}},
    {"Simulated interstitial",
     {"Anuncio intersticial simulado", "Interstitiel simulé", "Simulierte Vollbildanzeige", "Interstitial simulato",
      "Intersticial simulado", "Symulowana reklama pełnoekranowa", "Reclamă interstițială simulată"}},
    {"Simulated rewarded ad",
     {"Anuncio con premio simulado", "Pub récompensée simulée", "Simulierte Anzeige mit Belohnung",
      "Annuncio con premio simulato", "Anúncio premiado simulado", "Symulowana reklama z nagrodą",
      "Reclamă cu recompensă simulată"}},
    {"Tap X at the top to go back",
     {"Toca la X de arriba para volver", "Touche le X en haut pour revenir", "Tipp oben auf das X, um zurückzugehen",
      "Tocca la X in alto per tornare indietro", "Toque no X lá em cima para voltar", "Dotknij X na górze, żeby wrócić",
      "Atinge X-ul de sus ca să te întorci"}},
    {"The reward comes after the countdown",
     {"El premio llega después de la cuenta atrás", "La récompense arrive après le compte à rebours",
      "Die Belohnung kommt nach dem Countdown", "Il premio arriva dopo il conto alla rovescia",
      "O prêmio vem depois da contagem regressiva", "Nagroda pojawi się po odliczaniu",
      "Recompensa vine după numărătoarea inversă"}},
    {"Offline simulation: nothing was sent",
     {"Simulación: no se envió nada", "Simulation hors ligne\u00a0: rien n'a été envoyé",
      "Offline-Simulation: nichts wurde gesendet", "Prova offline: nulla è stato inviato",
      "Simulação offline: nada foi enviado", "Symulacja offline: nic nie zostało wysłane",
      "Simulare offline: nu s-a trimis nimic"}},
};

// The language the drawing on this thread is made for; -1 for English.
thread_local int tCurrent = -1;

// Sets the thread's language for the length of a scope. Because the destructor does the restoring,
// a drawing that throws does not leave its language behind for the next job on the same thread.
class Speaking {
public:
    // Takes an index into kLanguages, or -1 for English. The old value is saved before the new one
    // is set, since the member initializer runs ahead of the body.
    explicit Speaking(int language) : saved_(tCurrent) { tCurrent = language; }
    // Goes back to the value found on entry rather than to -1, so scopes can be nested.
    ~Speaking() { tCurrent = saved_; }
    // A copy would restore the saved language a second time, at the end of its own life.
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    int saved_;
};

}  // namespace

// The position in this list is the index used for the table's columns and for the drawing
// language. The list is built during static initialization, so code that runs in another file's
// static initializers cannot count on it being filled.
const std::vector<std::string>& WordLanguages() { return kLanguages; }

// Depends on the calling thread's language, so it has to be called while the drawing runs: text
// fetched earlier, when the job is set up, would be fixed in whatever language was current then.
std::string Say(const std::string& english) {
    // English returns before the search, so a text with no row draws well in the original and
    // fails only once a language copy asks for it.
    if (tCurrent < 0) return english;
    // A plain search from the top; if an English text had two rows, the first would win.
    for (const Row& r : kWords)
        if (english == r.english) return r.said[static_cast<size_t>(tCurrent)];
    // Names the language and the English text, which are what is needed to add the row.
    throw std::runtime_error("no " + kLanguages[static_cast<size_t>(tCurrent)] + " words for \"" + english +
                             "\" (tools/artgen/Words.cpp)");
}

// Translates a text that is drawn as several lines. The lines are looked up as one text, not one
// by one, because word order may change between them: "NEW" and "looks!" become "ȚINUTE" and
// "noi!" in Romanian, where the noun comes first.
std::vector<std::string> SayLines(const std::vector<std::string>& english) {
    std::string joined;
    // Builds the key in the form the table uses, with a line break between lines and none at the
    // end: "TOP 10" and "outfits" give "TOP 10\noutfits".
    for (const std::string& line : english) joined += (joined.empty() ? "" : "\n") + line;
    const std::string said = Say(joined);
    std::vector<std::string> out;
    // Cuts the translation at its line breaks. For "NUOVI\nlook!" the break is at 5, so the first
    // piece is the five characters before it; the search resumes at 6, finds no other break, adds
    // "look!" and stops. The last piece is added before the exit test, so text without a break
    // still gives one line.
    for (size_t from = 0;;) {
        const size_t to = said.find('\n', from);
        out.push_back(said.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    // Callers get back as many lines as they passed, so they can place them by the same positions.
    // An embedded line break in one of the English lines would raise the count and throw here as
    // well.
    if (out.size() != english.size())
        throw std::runtime_error("\"" + joined + "\" has " + std::to_string(english.size()) + " lines, its words " +
                                 std::to_string(out.size()));
    return out;
}

// Appends the copies behind the existing jobs and leaves the originals in place. With three jobs,
// two of them with words, fourteen copies are added and the list ends at seventeen.
void AddLanguageCopies(Jobs& jobs) {
    // Taken before the loop, since the list grows while it runs; the copies are not visited.
    const size_t originals = jobs.size();
    for (size_t i = 0; i < originals; ++i) {
        if (!jobs[i].words) continue;
        for (size_t l = 0; l < kLanguages.size(); ++l) {
            // A full copy, so whatever else the job holds carries over. Jobs are reached by index
            // throughout because push_back may move the list's storage and would leave a reference
            // dangling.
            Job copy = jobs[i];
            // The language follows the whole path after a dot, so a job with the path "cover" gets
            // "cover.pt_BR" among its copies.
            copy.path += "." + kLanguages[l];
            // Marks the copy as finished, so that it would not be given language copies of its
            // own.
            copy.words = false;
            // Ties the copy to its original by path and by drawing function; that function is
            // passed unwrapped, so it sets no language itself.
            copy.below = jobs[i].path;
            copy.drawBelow = jobs[i].draw;
            // The drawing function and the index are captured by value, as the lambda outlives
            // this loop and the list's storage may move. The language is set inside the lambda, so
            // it takes effect on whichever thread runs the job, not on the one building the list.
            copy.draw = [draw = jobs[i].draw, l](Canvas& c) {
                Speaking speaking(static_cast<int>(l));
                draw(c);
            };
            jobs.push_back(std::move(copy));
        }
    }
}

}  // namespace art
