#pragma once

// The interface library's flat interface: about five hundred plain
// functions over the one engine facade of the process.
//
// Functions whose names begin with '_' belong to the library: they start and
// stop it, open and drive operations, map languages and codings, keep the
// projects, the statistics window and the dialog fonts. The others forward
// to the facade method of the same name with the same arguments (the
// operation handle first) and return its result unchanged. Every function is
// exported under its plain name (extern "C").
//
// Strings are 8-bit text in the engine's code pages. All functions run on
// the thread that owns the engine (see platform/host_loop.h); the library
// keeps no locks.

#include "interface/zqwin_api.h"

class CZARoriza;
class CEngineApp;
class CDic;
struct tagDIC_FILE_HEADER;

// A font description as dialogs keep it: the 60-byte record of the host's
// font interface, of which the dialogs use height, weight, italic,
// underline, pitch and family and the face name.
struct ZQLOGFONT {
  int lfHeight;
  int lfWidth;
  int lfEscapement;
  int lfOrientation;
  int lfWeight;
  unsigned char lfItalic;
  unsigned char lfUnderline;
  unsigned char lfStrikeOut;
  unsigned char lfCharSet;
  unsigned char lfOutPrecision;
  unsigned char lfClipPrecision;
  unsigned char lfQuality;
  unsigned char lfPitchAndFamily;
  char lfFaceName[32];
};
static_assert(sizeof(ZQLOGFONT) == 60);

#define ZQWIN_PP_COUNT(...) ZQWIN_PP_COUNT_I(__VA_OPT__(__VA_ARGS__, ) 7, 6, 5, 4, 3, 2, 1, 0)
#define ZQWIN_PP_COUNT_I(a1, a2, a3, a4, a5, a6, a7, n, ...) n
#define ZQWIN_PP_CAT(a, b) ZQWIN_PP_CAT_I(a, b)
#define ZQWIN_PP_CAT_I(a, b) a##b
// ", T1 a1, T2 a2 ..." and ", a1, a2 ..." for the arguments after the handle.
#define ZQWIN_PARAMS(...) ZQWIN_PP_CAT(ZQWIN_PARAMS_, ZQWIN_PP_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define ZQWIN_PARAMS_0()
#define ZQWIN_PARAMS_1(t1) , t1 a1
#define ZQWIN_PARAMS_2(t1, t2) , t1 a1, t2 a2
#define ZQWIN_PARAMS_3(t1, t2, t3) , t1 a1, t2 a2, t3 a3
#define ZQWIN_PARAMS_4(t1, t2, t3, t4) , t1 a1, t2 a2, t3 a3, t4 a4
#define ZQWIN_PARAMS_5(t1, t2, t3, t4, t5) , t1 a1, t2 a2, t3 a3, t4 a4, t5 a5
#define ZQWIN_PARAMS_6(t1, t2, t3, t4, t5, t6) , t1 a1, t2 a2, t3 a3, t4 a4, t5 a5, t6 a6
#define ZQWIN_PARAMS_7(t1, t2, t3, t4, t5, t6, t7) , t1 a1, t2 a2, t3 a3, t4 a4, t5 a5, t6 a6, t7 a7
#define ZQWIN_ARGS(...) ZQWIN_PP_CAT(ZQWIN_ARGS_, ZQWIN_PP_COUNT(__VA_ARGS__))
#define ZQWIN_ARGS_0
#define ZQWIN_ARGS_1 , a1
#define ZQWIN_ARGS_2 , a1, a2
#define ZQWIN_ARGS_3 , a1, a2, a3
#define ZQWIN_ARGS_4 , a1, a2, a3, a4
#define ZQWIN_ARGS_5 , a1, a2, a3, a4, a5
#define ZQWIN_ARGS_6 , a1, a2, a3, a4, a5, a6
#define ZQWIN_ARGS_7 , a1, a2, a3, a4, a5, a6, a7

extern "C" {

// ---- The forwarders, from the list ----
#define ZQWIN_FORWARD(R, name, ...) ZQWIN_API R name(unsigned short handle ZQWIN_PARAMS(__VA_ARGS__));
#define ZQWIN_UNDERSCORE(R, name, ...) ZQWIN_API R _##name(unsigned short handle ZQWIN_PARAMS(__VA_ARGS__));
#include "interface/exports.def"
#undef ZQWIN_FORWARD
#undef ZQWIN_UNDERSCORE

// ---- The application object: start, stop, operations, dialogs ----
ZQWIN_API CZARoriza* GetEngine();
ZQWIN_API CEngineApp* GetApp();
// Starts the library (counted); the count after the call, 0 without an
// engine facade. A null appPath takes the library's own folder; the profile
// ZARORIZA.INI lies in configFolder (a folder ending with '/' or '\').
ZQWIN_API int _ZqInitInstance(const char* appPath, const char* configFolder);
ZQWIN_API int _ZqExitInstance();
ZQWIN_API unsigned short _ZqOpenOperation(short appCode, short operationType, short operationCode, short whereFromApp,
                                          unsigned short inLanguage, unsigned short outLanguage, const char* input,
                                          long inputLength, short inCoding, const char* output, short outCoding,
                                          void* parent, short backgroundMode);
ZQWIN_API short _ZqRunOperation(unsigned short handle, short operationCode, short whereFromApp,
                                unsigned short inLanguage, unsigned short outLanguage, const char* input,
                                long inputLength, short inCoding, const char* output, short outCoding, void* parent,
                                short backgroundMode);
ZQWIN_API short _ZqCloseOperation(unsigned short handle);
ZQWIN_API const char* _WordEditor(unsigned short handle, const char* text, short mode);
ZQWIN_API short _WordBuilder(unsigned short handle, const char* dictionary, const char* word, short mode);
ZQWIN_API short _SetInteractive(unsigned short handle, short value);
ZQWIN_API short _GetInteractive(unsigned short handle);
ZQWIN_API short _Options(unsigned short handle);
ZQWIN_API short _OptionsTranslation(unsigned short handle);

// ---- The operation driver ----
ZQWIN_API short _ZqDoOperation(unsigned short handle);
ZQWIN_API short _ZqDoTextOperation(unsigned short handle, const char* text, short style, void* formatting,
                                   int formattingSize);
ZQWIN_API short _ZgDoTextOperation(unsigned short handle, const char* text, short style, void* formatting,
                                   int formattingSize, char** outText, void** outFormatting);
ZQWIN_API short _DoBeginOperation(unsigned short handle);
ZQWIN_API short _DoStopOperation(unsigned short handle);
ZQWIN_API short _DoContinueOperation(unsigned short handle);
ZQWIN_API short _DoEditOperation(unsigned short handle, short code);
ZQWIN_API short _DoGetFirstTextOperation(unsigned short handle);
ZQWIN_API short _DoGetNextTextOperation(unsigned short handle);
ZQWIN_API short _DoGetNextLineOperation(unsigned short handle);
ZQWIN_API short _DoEndOperation(unsigned short handle);
ZQWIN_API short _DoPasteOperation(unsigned short handle);
ZQWIN_API short _DoSelectOperation(unsigned short handle);
ZQWIN_API short _DoTransOperation(unsigned short handle);

// ---- Languages and codings ----
ZQWIN_API const char* _GetLanguageString(unsigned short languageId);
ZQWIN_API const char* _GetCodingString(unsigned short codingId);
ZQWIN_API int _GetInterfaceMenuLanguage();
ZQWIN_API int _GetInterfaceHelpLanguage();
ZQWIN_API const char* _GetInterfaceMenuLanguageString();
ZQWIN_API const char* _GetInterfaceHelpLanguageString();
ZQWIN_API short _SetInterfaceMenuLanguage(unsigned short handle, unsigned short languageId);
ZQWIN_API short _SetInterfaceMenuLanguageString(unsigned short handle, const char* name);
ZQWIN_API short _SetInterfaceHelpLanguage(unsigned short handle, unsigned short languageId);
ZQWIN_API short _SetInterfaceHelpLanguageString(unsigned short handle, const char* name);
ZQWIN_API short _SetLanguageIn(unsigned short handle, unsigned short languageId);
ZQWIN_API unsigned short _GetLanguageIn(unsigned short handle);
ZQWIN_API short _SetLanguageOut(unsigned short handle, unsigned short languageId);
ZQWIN_API unsigned short _GetLanguageOut(unsigned short handle);
ZQWIN_API short _SetCodingIn(unsigned short handle, unsigned short codingId);
ZQWIN_API unsigned short _GetCodingIn(unsigned short handle);
ZQWIN_API short _SetCodingOut(unsigned short handle, unsigned short codingId);
ZQWIN_API unsigned short _GetCodingOut(unsigned short handle);
ZQWIN_API short _SetLanguageInString(unsigned short handle, const char* name);
ZQWIN_API short _SetLanguageOutString(unsigned short handle, const char* name);
ZQWIN_API short _SetCodingInString(unsigned short handle, const char* name);
ZQWIN_API short _SetCodingOutString(unsigned short handle, const char* name);
ZQWIN_API const char* _GetLanguageInString(unsigned short handle);
ZQWIN_API const char* _GetLanguageOutString(unsigned short handle);
ZQWIN_API const char* _GetCodingInString(unsigned short handle);
ZQWIN_API const char* _GetCodingOutString(unsigned short handle);

// ---- Statistics window and projects ----
ZQWIN_API short _SetStatistics(unsigned short handle, short show, short mode);
ZQWIN_API short _GetStatistics(unsigned short handle);
ZQWIN_API short _InitProjects(unsigned short handle, const char* folder);
ZQWIN_API short _OpenProject(unsigned short handle, short index);
ZQWIN_API short _CloseProject(unsigned short handle);
ZQWIN_API const char* _GetProjectDescription(short index, char* buffer);
ZQWIN_API short _GetNumOfProjects();
ZQWIN_API int _GetCurrentProjectIndex();

// ---- Dictionaries, labels and fonts ----
// A file chosen by the host's open-file dialog, loaded under the id; the
// dictionary's id, or 0 (buffer: at least 260 bytes).
ZQWIN_API short _DicOpenInsert(unsigned short handle, char* buffer, short id);
ZQWIN_API short _DicInsert(unsigned short handle, const char* path, short id);
ZQWIN_API short _DicRemove(unsigned short handle, const char* path);
ZQWIN_API short _DicUpdate(unsigned short handle, const char* dictionary, char kind, const char* entryText);
ZQWIN_API short _UpdateDicEntry(unsigned short handle, const char* dictionary, const char* word, const char* code,
                                const char* semantics, const char* extra, const char* lemma, char kind);
ZQWIN_API const char** zq_word_synbase(short side, short controlId, short variant);
ZQWIN_API void _SetDlgLogFont(const ZQLOGFONT* font, short cyrillic);

}  // extern "C"
