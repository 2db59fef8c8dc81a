#include "engine/lookup/morph_ru.h"

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"

namespace zq::morph {

using namespace zq::literals;

namespace {

// The ending table, scanned from the top. The class string holds the
// flexion class and its grammar tail: for verbs tense, number, person,
// gender and verb flags; for the others gender, number and case letters.
// The second class string is another reading of the same ending.
constexpr EndingRecord kRuEndings[] = {
    {"чайшее ейшее"_w1251, "a00"_w1251, nullptr, 1},  // 1
    {"чайший ейший"_w1251, "a10"_w1251, nullptr, 1},  // 2
    {"чайшая ейшая"_w1251, "a20"_w1251, nullptr, 1},  // 3
    {"чайшего ейшего"_w1251, "a00Р"_w1251, nullptr, 1},  // 4
    {"чайшей ейшей"_w1251, "a20РДТП"_w1251, nullptr, 1},  // 5
    {"чайшему ейшему"_w1251, "a00Д"_w1251, nullptr, 1},  // 6
    {"чайшую ейшую"_w1251, "a20В"_w1251, nullptr, 1},  // 7
    {"чайшем ейшем"_w1251, "a00П"_w1251, nullptr, 1},  // 8
    {"чайшие ейшие"_w1251, "a01"_w1251, nullptr, 1},  // 9
    {"чайших ейших"_w1251, "a01РП"_w1251, nullptr, 1},  // 10
    {"чайшим ейшим"_w1251, "a02ДТ"_w1251, nullptr, 1},  // 11
    {"чайшими ейшими"_w1251, "a01Т"_w1251, nullptr, 1},  // 12
    {"ющий"_w1251, "G10"_w1251, nullptr, 1},  // 13
    {"ющая"_w1251, "G20"_w1251, nullptr, 1},  // 14
    {"ющие"_w1251, "G01"_w1251, nullptr, 1},  // 15
    {"ющей ящей"_w1251, "G00РД"_w1251, nullptr, 1},  // 16
    {"ющим ящим"_w1251, "G02ДТ"_w1251, nullptr, 1},  // 17
    {"аете"_w1251, "V012"_w1251, nullptr, 2},  // 18
    {"аю"_w1251, "V001"_w1251, nullptr, 1},  // 19
    {"ешь ишь"_w1251, "V002"_w1251, nullptr, 1},  // 20
    {"аем еем оем уем юем яем оим"_w1251, "V011"_w1251, nullptr, 2},  // 21
    {"дим зим лим рим"_w1251, "V011"_w1251, nullptr, 2},  // 22
    {"чим"_w1251, "z12ДТ"_w1251, "V011"_w1251, 4},  // 23
    {"щим"_w1251, "z12ДТ"_w1251, "V013"_w1251, 9},  // 24
    {"ают уют юют яют"_w1251, "V013"_w1251, nullptr, 5},  // 25
    {"йти дти"_w1251, "V"_w1251, nullptr, 0},  // 26
    {"ует"_w1251, "V003"_w1251, nullptr, 1},  // 27
    {"ает еет жет оет юет яет оит"_w1251, "V003"_w1251, nullptr, 5},  // 28
    {"вит дит зит мит нит"_w1251, "V003"_w1251, nullptr, 4},  // 29
    {"жит пит рит сит тит чит"_w1251, "V003"_w1251, nullptr, 2},  // 30
    {"знет кнет хнет"_w1251, "V003"_w1251, nullptr, 5},  // 31
    {"йте ьте"_w1251, "V01004"_w1251, nullptr, 1},  // 32
    {"ите"_w1251, "Z01004"_w1251, nullptr, 1},  // 33
    {"емое имое"_w1251, "E0ИВ"_w1251, nullptr, 3},  // 34
    {"емый имый"_w1251, "E1ИВ"_w1251, nullptr, 3},  // 35
    {"емая"_w1251, "E20"_w1251, nullptr, 3},  // 36
    {"емого имого"_w1251, "E00Р"_w1251, nullptr, 3},  // 37
    {"емой имой"_w1251, "e20РДТП"_w1251, "N20Т"_w1251, 3},  // 38
    {"емому имому"_w1251, "E00Д"_w1251, nullptr, 3},  // 39
    {"емую имую"_w1251, "E20В"_w1251, nullptr, 3},  // 40
    {"имом"_w1251, "E00П"_w1251, nullptr, 3},  // 41
    {"емом"_w1251, "e10Т"_w1251, "N10Т"_w1251, 3},  // 42
    {"емые имые"_w1251, "E01"_w1251, nullptr, 3},  // 43
    {"емых имых"_w1251, "E01РП"_w1251, nullptr, 3},  // 44
    {"емым имым"_w1251, "E02ДТ"_w1251, nullptr, 3},  // 45
    {"емыми имыми"_w1251, "E01Т"_w1251, nullptr, 3},  // 46
    {"анное енное"_w1251, "E00"_w1251, nullptr, 6},  // 47
    {"анный енный"_w1251, "E10"_w1251, nullptr, 6},  // 48
    {"анная енная"_w1251, "E20"_w1251, nullptr, 6},  // 49
    {"анного енного"_w1251, "E00Р"_w1251, nullptr, 6},  // 50
    {"анной енной"_w1251, "E20РДТП"_w1251, nullptr, 6},  // 51
    {"анному енному"_w1251, "E00Д"_w1251, nullptr, 6},  // 52
    {"анную енную"_w1251, "E20В"_w1251, nullptr, 6},  // 53
    {"анном енном"_w1251, "E00П"_w1251, nullptr, 6},  // 54
    {"анные енные"_w1251, "E01"_w1251, nullptr, 6},  // 55
    {"анных енных"_w1251, "E01РП"_w1251, nullptr, 6},  // 56
    {"анным енным"_w1251, "E02ДТ"_w1251, nullptr, 6},  // 57
    {"анными енными"_w1251, "E01Т"_w1251, nullptr, 6},  // 58
    {"нное"_w1251, "E00"_w1251, nullptr, 7},  // 59
    {"нный"_w1251, "E10"_w1251, nullptr, 7},  // 60
    {"нная"_w1251, "E20"_w1251, nullptr, 7},  // 61
    {"нного"_w1251, "E00Р"_w1251, nullptr, 7},  // 62
    {"нной"_w1251, "E20РДТП"_w1251, nullptr, 7},  // 63
    {"нному"_w1251, "E00Д"_w1251, nullptr, 7},  // 64
    {"нную"_w1251, "E20В"_w1251, nullptr, 7},  // 65
    {"нном"_w1251, "E00П"_w1251, nullptr, 7},  // 66
    {"нные"_w1251, "E01"_w1251, nullptr, 7},  // 67
    {"нных"_w1251, "E01РП"_w1251, nullptr, 7},  // 68
    {"нным"_w1251, "E02ДТ"_w1251, nullptr, 7},  // 69
    {"нными"_w1251, "E01Т"_w1251, nullptr, 7},  // 70
    {"тое"_w1251, "E00"_w1251, nullptr, 3},  // 71
    {"тый"_w1251, "E10"_w1251, nullptr, 3},  // 72
    {"тая мая"_w1251, "g20"_w1251, "N20"_w1251, 2},  // 73
    {"того"_w1251, "E00Р"_w1251, nullptr, 3},  // 74
    {"той"_w1251, "e20РДТП"_w1251, "N10Т"_w1251, 2},  // 75
    {"тому"_w1251, "E00Д"_w1251, nullptr, 3},  // 76
    {"тую"_w1251, "z20В"_w1251, nullptr, 2},  // 77
    {"том"_w1251, "e00П"_w1251, "N10Т"_w1251, 2},  // 78
    {"тые"_w1251, "E01"_w1251, nullptr, 2},  // 79
    {"тых"_w1251, "E01РП"_w1251, nullptr, 2},  // 80
    {"тым"_w1251, "E02ДТ"_w1251, nullptr, 2},  // 81
    {"тыми"_w1251, "E01Т"_w1251, nullptr, 2},  // 82
    {"ание ение яние"_w1251, "S00"_w1251, nullptr, 3},  // 83
    {"ания ения яния"_w1251, "S02Р"_w1251, nullptr, 3},  // 84
    {"анию ению янию"_w1251, "S00Д"_w1251, nullptr, 3},  // 85
    {"анием ением янием"_w1251, "S00Т"_w1251, nullptr, 3},  // 86
    {"ании"_w1251, "S02РД"_w1251, nullptr, 3},  // 87
    {"ении янии"_w1251, "S00П"_w1251, nullptr, 3},  // 88
    {"аний ений яний"_w1251, "S01Р"_w1251, nullptr, 3},  // 89
    {"аниям ениям яниям"_w1251, "S01Д"_w1251, nullptr, 3},  // 90
    {"аниями ениями яниями"_w1251, "S01Т"_w1251, nullptr, 3},  // 91
    {"анях ениях яниях"_w1251, "S01П"_w1251, nullptr, 3},  // 92
    {"жей"_w1251, "n00Р"_w1251, nullptr, 2},  // 93
    {"ием"_w1251, "N00Т"_w1251, nullptr, 2},  // 94
    {"рков"_w1251, "N11Р"_w1251, nullptr, 13},  // 95
    {"ья"_w1251, "N01ИВ"_w1251, nullptr, 1},  // 96
    {"аев еев ьев"_w1251, "N01Р"_w1251, nullptr, 1},  // 97
    {"ьям"_w1251, "N01Д"_w1251, nullptr, 1},  // 98
    {"ьями"_w1251, "N01Т"_w1251, nullptr, 1},  // 99
    {"ьях"_w1251, "N01П"_w1251, nullptr, 1},  // 100
    {"мены"_w1251, "N22Р"_w1251, nullptr, 27},  // 101
    {"оком ском нком тком гком"_w1251, "n10Т"_w1251, nullptr, 15},  // 102
    {"ку"_w1251, "N10Д"_w1251, nullptr, 3},  // 103
    {"ком"_w1251, "n10Т"_w1251, nullptr, 3},  // 104
    {"ке"_w1251, "N10П"_w1251, nullptr, 3},  // 105
    {"ки"_w1251, "n02Р"_w1251, nullptr, 3},  // 106
    {"ков онь"_w1251, "N11Р"_w1251, nullptr, 3},  // 107
    {"кам"_w1251, "N11Д"_w1251, nullptr, 3},  // 108
    {"ками"_w1251, "N11Т"_w1251, nullptr, 3},  // 109
    {"ках"_w1251, "N11П"_w1251, nullptr, 3},  // 110
    {"пта"_w1251, "N10Р"_w1251, nullptr, 15},  // 111
    {"пту"_w1251, "N10Д"_w1251, nullptr, 15},  // 112
    {"птом"_w1251, "N10Т"_w1251, nullptr, 15},  // 113
    {"пте"_w1251, "N10П"_w1251, nullptr, 15},  // 114
    {"вня мля мня рня нка"_w1251, "N10Р"_w1251, nullptr, 15},  // 115
    {"вню млю мню рню нку"_w1251, "N10Д"_w1251, nullptr, 15},  // 116
    {"внем млем мнем слом"_w1251, "N10Т"_w1251, nullptr, 15},  // 117
    {"вне зле мле мне рне нке"_w1251, "N10П"_w1251, nullptr, 15},  // 118
    {"вни мли мни рни нки"_w1251, "N11"_w1251, nullptr, 15},  // 119
    {"вней млей мней нков"_w1251, "N11Р"_w1251, nullptr, 15},  // 120
    {"вням млям мням рням нкам"_w1251, "N11Д"_w1251, nullptr, 15},  // 121
    {"внях млях мнях рнях нках"_w1251, "N11П"_w1251, nullptr, 15},  // 122
    {"внями млями мнями рнями нками"_w1251, "N11Т"_w1251, nullptr, 15},  // 123
    {"рней"_w1251, "n00Р"_w1251, nullptr, 15},  // 124
    {"рнем"_w1251, "Z212"_w1251, nullptr, 15},  // 125
    {"дии пии ции"_w1251, "N22РДП"_w1251, nullptr, 15},  // 126
    {"пию"_w1251, "N20В"_w1251, nullptr, 15},  // 127
    {"кой"_w1251, "n20Т"_w1251, nullptr, 15},  // 128
    {"лой"_w1251, "n20Т"_w1251, nullptr, 13},  // 129
    {"ией"_w1251, "N10Т"_w1251, nullptr, 15},  // 130
    {"ни"_w1251, "N11"_w1251, nullptr, 15},  // 131
    {"дий ций фий бок док нок"_w1251, "N21Р"_w1251, nullptr, 15},  // 132
    {"иям"_w1251, "N11Д"_w1251, nullptr, 15},  // 133
    {"иях"_w1251, "N11П"_w1251, nullptr, 15},  // 134
    {"иями"_w1251, "N11Т"_w1251, nullptr, 15},  // 135
    {"вли"_w1251, "N20Р"_w1251, nullptr, 14},  // 136
    {"оты зни"_w1251, "N22Р"_w1251, nullptr, 14},  // 137
    {"оте"_w1251, "N20Д"_w1251, nullptr, 14},  // 138
    {"отой"_w1251, "N20Т"_w1251, nullptr, 14},  // 139
    {"оте"_w1251, "N21П"_w1251, nullptr, 14},  // 140
    {"от лий пий"_w1251, "N21Р"_w1251, nullptr, 14},  // 141
    {"мена"_w1251, "N10Р"_w1251, nullptr, 14},  // 142
    {"ок"_w1251, "h1"_w1251, nullptr, 3},  // 143
    {"ка"_w1251, "h2"_w1251, nullptr, 3},  // 144
    {"ек"_w1251, "N21Р"_w1251, nullptr, 17},  // 145
    {"ец"_w1251, "N01Р"_w1251, nullptr, 18},  // 146
    {"ьца ца"_w1251, "N10Р"_w1251, nullptr, 18},  // 147
    {"ьцу цу"_w1251, "N10Д"_w1251, nullptr, 18},  // 148
    {"ьцем цом цем"_w1251, "N10Т"_w1251, nullptr, 18},  // 149
    {"ьце це"_w1251, "N10П"_w1251, nullptr, 18},  // 150
    {"ьцы цы"_w1251, "N11"_w1251, nullptr, 18},  // 151
    {"ьцев цов цев"_w1251, "N11Р"_w1251, nullptr, 18},  // 152
    {"ьцам цем"_w1251, "N11Д"_w1251, nullptr, 18},  // 153
    {"ьцах цах"_w1251, "N11П"_w1251, nullptr, 18},  // 154
    {"ьцами цами"_w1251, "N11Т"_w1251, nullptr, 18},  // 155
    {"вши"_w1251, "E"_w1251, nullptr, 1},  // 156
    {"щая"_w1251, "G20"_w1251, nullptr, 9},  // 157
    {"щее"_w1251, "G00"_w1251, nullptr, 9},  // 158
    {"щий"_w1251, "G10"_w1251, nullptr, 9},  // 159
    {"щего"_w1251, "G00Р"_w1251, nullptr, 9},  // 160
    {"щему"_w1251, "G00Д"_w1251, nullptr, 9},  // 161
    {"щую"_w1251, "G20В"_w1251, nullptr, 9},  // 162
    {"щем"_w1251, "g00П"_w1251, nullptr, 9},  // 163
    {"щие"_w1251, "G01"_w1251, nullptr, 9},  // 164
    {"щих"_w1251, "G01РП"_w1251, nullptr, 9},  // 165
    {"щими"_w1251, "G01Т"_w1251, nullptr, 9},  // 166
    {"вшее кшее"_w1251, "E00"_w1251, nullptr, 7},  // 167
    {"вший кший"_w1251, "E10"_w1251, nullptr, 7},  // 168
    {"вшая кшая"_w1251, "E20"_w1251, nullptr, 7},  // 169
    {"вшего кшего"_w1251, "E00Р"_w1251, nullptr, 7},  // 170
    {"вшей кшей"_w1251, "E20РДТП"_w1251, nullptr, 7},  // 171
    {"вшему кшему"_w1251, "E00Д"_w1251, nullptr, 7},  // 172
    {"вшую кшую"_w1251, "E20В"_w1251, nullptr, 7},  // 173
    {"вшем кшем"_w1251, "E00П"_w1251, nullptr, 7},  // 174
    {"вшие кшие"_w1251, "E01"_w1251, nullptr, 7},  // 175
    {"вших кших"_w1251, "E01РП"_w1251, nullptr, 7},  // 176
    {"вшем вшим кшим"_w1251, "E02ДТ"_w1251, nullptr, 7},  // 177
    {"чшем ьшем"_w1251, "E00П"_w1251, nullptr, 7},  // 178
    {"вшими кшими"_w1251, "E01Т"_w1251, nullptr, 7},  // 179
    {"шем"_w1251, "V011"_w1251, nullptr, 4},  // 180
    {"шим"_w1251, "z10Т"_w1251, "V011"_w1251, 4},  // 181
    {"ему"_w1251, "n10Д"_w1251, nullptr, 19},  // 182
    {"ому"_w1251, "n10Д"_w1251, nullptr, 19},  // 183
    {"ем"_w1251, "z10П"_w1251, "N01РТ"_w1251, 19},  // 184
    {"ом"_w1251, "n00П"_w1251, "N00Т"_w1251, 5},  // 185
    {"ей"_w1251, "n20РДТП"_w1251, nullptr, 1},  // 186
    {"ой"_w1251, "n20РДТП"_w1251, nullptr, 1},  // 187
    {"уя"_w1251, "g"_w1251, nullptr, 4},  // 188
    {"дя мя"_w1251, "g"_w1251, nullptr, 4},  // 189
    {"яя"_w1251, "g2"_w1251, nullptr, 1},  // 190
    {"ая"_w1251, "g2"_w1251, nullptr, 1},  // 191
    {"ее"_w1251, "n000Д"_w1251, nullptr, 25},  // 192
    {"ое"_w1251, "A00"_w1251, nullptr, 1},  // 193
    {"ьче ьше"_w1251, "A00"_w1251, nullptr, 1},  // 194
    {"ою ею"_w1251, "n200Т"_w1251, nullptr, 30},  // 195
    {"ого его"_w1251, "n10Р"_w1251, nullptr, 1},  // 196
    {"ие ые"_w1251, "n01"_w1251, "N01"_w1251, 19},  // 197
    {"ых их"_w1251, "n01РП"_w1251, nullptr, 1},  // 198
    {"ими"_w1251, "A01Т"_w1251, nullptr, 1},  // 199
    {"ыми"_w1251, "n01Т"_w1251, nullptr, 1},  // 200
    {"ым"_w1251, "n00ТД"_w1251, nullptr, 19},  // 201
    {"им"_w1251, "z00ТД"_w1251, nullptr, 1},  // 202
    {"ую"_w1251, "z10В"_w1251, "V001"_w1251, 1},  // 203
    {"юю"_w1251, "z10В"_w1251, "V001"_w1251, 30},  // 204
    {"ована слана"_w1251, "P2"_w1251, nullptr, 5},  // 205
    {"ованы сланы"_w1251, "P01"_w1251, nullptr, 5},  // 206
    {"овано слано"_w1251, "P"_w1251, nullptr, 5},  // 207
    {"ован слан"_w1251, "P1"_w1251, nullptr, 4},  // 208
    {"ждена йдена"_w1251, "H2"_w1251, nullptr, 2},  // 209
    {"ждены йдены"_w1251, "H01"_w1251, nullptr, 2},  // 210
    {"ждено йдено"_w1251, "H"_w1251, nullptr, 2},  // 211
    {"жден йден"_w1251, "H1"_w1251, nullptr, 2},  // 212
    {"бна вна нена нута нята"_w1251, "H2"_w1251, nullptr, 2},  // 213
    {"бны вны нены нуты няты"_w1251, "H01"_w1251, nullptr, 2},  // 214
    {"бно вно нено нуто нято"_w1251, "H"_w1251, nullptr, 2},  // 215
    {"дены"_w1251, "H01"_w1251, nullptr, 14},  // 216
    {"дена"_w1251, "H2"_w1251, nullptr, 14},  // 217
    {"дено сано тано"_w1251, "H"_w1251, nullptr, 14},  // 218
    {"ден зан сан тан"_w1251, "H1"_w1251, nullptr, 14},  // 219
    {"чена"_w1251, "H2"_w1251, nullptr, 2},  // 220
    {"бен вен нен нут нят сан тан"_w1251, "H1"_w1251, nullptr, 2},  // 221
    {"дан нан ман кан пан ран рян"_w1251, "H1"_w1251, nullptr, 2},  // 222
    {"ван лит оен рен"_w1251, "H1"_w1251, nullptr, 2},  // 223
    {"зан жен чан шан"_w1251, "H1"_w1251, nullptr, 2},  // 224
    {"жат чат"_w1251, "v1"_w1251, nullptr, 2},  // 225
    {"ивна енна"_w1251, "h2"_w1251, nullptr, 5},  // 226
    {"ивны енны"_w1251, "h01"_w1251, nullptr, 5},  // 227
    {"ивно енно"_w1251, "h"_w1251, nullptr, 5},  // 228
    {"ивен енен"_w1251, "h1"_w1251, nullptr, 5},  // 229
    {"тна ьна"_w1251, "h2"_w1251, nullptr, 23},  // 230
    {"тны ьны"_w1251, "h01"_w1251, nullptr, 23},  // 231
    {"тно ьно"_w1251, "h"_w1251, nullptr, 23},  // 232
    {"тен"_w1251, "h1"_w1251, nullptr, 23},  // 233
    {"несена"_w1251, "H2"_w1251, nullptr, 27},  // 234
    {"несены"_w1251, "H01"_w1251, nullptr, 27},  // 235
    {"несено"_w1251, "H"_w1251, nullptr, 27},  // 236
    {"несен"_w1251, "H1"_w1251, nullptr, 27},  // 237
    {"яна"_w1251, "H2"_w1251, nullptr, 2},  // 238
    {"яны"_w1251, "H01"_w1251, nullptr, 2},  // 239
    {"ано яно"_w1251, "H"_w1251, nullptr, 2},  // 240
    {"ена"_w1251, "P2"_w1251, nullptr, 6},  // 241
    {"ены"_w1251, "P01"_w1251, nullptr, 6},  // 242
    {"ено"_w1251, "H"_w1251, nullptr, 6},  // 243
    {"ен"_w1251, "P"_w1251, nullptr, 6},  // 244
    {"ана"_w1251, "P"_w1251, nullptr, 2},  // 245
    {"аны"_w1251, "P"_w1251, nullptr, 2},  // 246
    {"но то"_w1251, "P"_w1251, nullptr, 1},  // 247
    {"ла"_w1251, "Z1032"_w1251, "N00Р"_w1251, 24},  // 248
    {"ли"_w1251, "Z113"_w1251, "N01В"_w1251, 24},  // 249
    {"ло"_w1251, "V103"_w1251, nullptr, 25},  // 250
    {"л"_w1251, "Z1031"_w1251, nullptr, 1},  // 251
    {"ут ют ят"_w1251, "V013"_w1251, nullptr, 5},  // 252
    {"ов"_w1251, "N01РВ"_w1251, nullptr, 1},  // 253
    {"ами ьми ями"_w1251, "N01Т"_w1251, nullptr, 1},  // 254
    {"ам ям"_w1251, "N01Д"_w1251, nullptr, 1},  // 255
    {"ах ях"_w1251, "N01П"_w1251, nullptr, 1},  // 256
    {"ью"_w1251, "Z201"_w1251, "N20Т"_w1251, 16},  // 257
    {"ьше"_w1251, "A11"_w1251, nullptr, 0},  // 258
    {"чно янно"_w1251, "D"_w1251, nullptr, 0},  // 259
    {"ав ев ив"_w1251, "e"_w1251, "N01Р"_w1251, 3},  // 260
    {"ув ыв"_w1251, "E"_w1251, nullptr, 4},  // 261
};
static_assert(std::size(kRuEndings) == 261, "the Russian ending table has 261 records");

// The endings that a headword found through the stem may have after it
// ("&" stands for any vowel).
constexpr const char* kRuBase1[] = {
    ""_w1251, "а"_w1251, "о"_w1251, "е"_w1251, "и"_w1251, "й"_w1251, "ь"_w1251, "ы"_w1251,
    "я"_w1251, "нуть"_w1251, "ить"_w1251, "иться"_w1251, "ть"_w1251, "ет"_w1251, "ий"_w1251,
    "ый"_w1251
};
constexpr const char* kRuBase2[] = {
    "ый"_w1251, "ий"_w1251, "ей"_w1251, "ой"_w1251, "гий"_w1251, "кий"_w1251
};
constexpr const char* kRuBase3[] = {
    "нный"_w1251, "ийся"_w1251, "вшийся"_w1251, "ется"_w1251, "ть"_w1251, "ться"_w1251,
    "маться"_w1251
};
constexpr const char* kRuBase4[] = {"ать"_w1251, "ь"_w1251, "ой"_w1251};
constexpr const char* kRuBase5[] = {
    "анный"_w1251, "енный"_w1251, "емый"_w1251, "имый"_w1251, "нный"_w1251, "вший"_w1251,
    "кший"_w1251, "ывать"_w1251, "стить"_w1251, "дить"_w1251, "жить"_w1251, "кать"_w1251,
    "тить"_w1251, "чить"_w1251, "шить"_w1251, "щить"_w1251, "стить"_w1251, "жденный"_w1251,
    "женный"_w1251, "ленный"_w1251, "ченный"_w1251, "шенный"_w1251, "щенный"_w1251, "ать"_w1251,
    "ить"_w1251, "ять"_w1251, "ет"_w1251, "ти"_w1251, "ть"_w1251, "чь"_w1251, "ая"_w1251,
    "ий"_w1251, "ый"_w1251, "вый"_w1251, "мой"_w1251, "мый"_w1251, "той"_w1251, "тый"_w1251,
    "тает"_w1251, "мает"_w1251, "мать"_w1251
};
constexpr const char* kRuBase6[] = {
    "ащийся"_w1251, "ющийся"_w1251, "ущийся"_w1251, "ющийся"_w1251, "ящийся"_w1251, "щийся"_w1251,
    "ийся"_w1251, "иться"_w1251, "ть"_w1251, "ться"_w1251, "ет"_w1251, "ется"_w1251, "ать"_w1251,
    "ить"_w1251, "аться"_w1251
};
constexpr const char* kRuBase7[] = {
    "ющийся"_w1251, "ящийся"_w1251, "ящий"_w1251, "иться"_w1251, "яться"_w1251, "ться"_w1251,
    "ть"_w1251, "ить"_w1251, "ять"_w1251
};
constexpr const char* kRuBase8[] = {
    "ать"_w1251, "ить"_w1251, "ять"_w1251, "щать"_w1251, "щий"_w1251, "ющий"_w1251, "ящий"_w1251,
    "ть"_w1251, "чь"_w1251, "ет"_w1251
};
constexpr const char* kRuBase9[] = {"нный"_w1251, "ть"_w1251};
constexpr const char* kRuBase10[] = {
    "ный"_w1251, "дный"_w1251, "нный"_w1251, "ьный"_w1251, "утый"_w1251, "ятый"_w1251,
    "анный"_w1251, "енный"_w1251, "янный"_w1251, "денный"_w1251, "жденный"_w1251, "женный"_w1251,
    "ленный"_w1251, "ченный"_w1251, "шенный"_w1251, "щенный"_w1251, "стить"_w1251, "дить"_w1251,
    "жить"_w1251, "тить"_w1251, "чить"_w1251, "шить"_w1251, "щить"_w1251, "ать"_w1251, "ить"_w1251,
    "уть"_w1251, "ять"_w1251, "сти"_w1251, "ь"_w1251, "ть"_w1251, "ет"_w1251, "ти"_w1251
};
constexpr const char* kRuBase11[] = {
    "а"_w1251, "е"_w1251, "й"_w1251, "ай"_w1251, "ей"_w1251, "ье"_w1251, "ья"_w1251, "ь"_w1251,
    "ы"_w1251, "о"_w1251, "я"_w1251, ""_w1251
};
constexpr const char* kRuBase12[] = {
    "к"_w1251, "л"_w1251, "ня"_w1251, "ок"_w1251, "ек"_w1251, "ел"_w1251, "ка"_w1251, "ки"_w1251,
    "ко"_w1251, "ой"_w1251
};
constexpr const char* kRuBase13[] = {"к"_w1251};
constexpr const char* kRuBase14[] = {
    "а"_w1251, "е"_w1251, "я"_w1251, "ь"_w1251, "н"_w1251, ""_w1251
};
constexpr const char* kRuBase15[] = {
    "е"_w1251, "я"_w1251, "к"_w1251, "л"_w1251, "ь"_w1251, "ия"_w1251, "ло"_w1251, "ия"_w1251,
    "ля"_w1251, "ня"_w1251, "ок"_w1251, "ел"_w1251, "ет"_w1251, "ель"_w1251, "ень"_w1251,
    "ка"_w1251, "ки"_w1251, "ой"_w1251
};
constexpr const char* kRuBase16[] = {"ка"_w1251, "ека"_w1251, "ока"_w1251, "йка"_w1251};
constexpr const char* kRuBase17[] = {"ц"_w1251, "ец"_w1251, "ца"_w1251, "це"_w1251, "цо"_w1251};
constexpr const char* kRuBase18[] = {""_w1251, "е"_w1251, "ер"_w1251, "ово"_w1251, "&"_w1251};
constexpr const char* kRuBase19[] = {
    "енный"_w1251, "кий"_w1251, "тый"_w1251, "ный"_w1251, "нный"_w1251, "чный"_w1251, "ьный"_w1251,
    "ьной"_w1251, "жить"_w1251, "зить"_w1251, "женный"_w1251, "стить"_w1251, "сить"_w1251,
    "тить"_w1251, "стить"_w1251, "ческий"_w1251, "щенный"_w1251, "чить"_w1251, "ченный"_w1251,
    "шить"_w1251, "шенный"_w1251, "еть"_w1251, "ить"_w1251, "ять"_w1251, "ть"_w1251, "чь"_w1251,
    "ен"_w1251, "ена"_w1251, "ьня"_w1251, "на"_w1251, "ня"_w1251, "н"_w1251
};
constexpr const char* kRuBase20[] = {
    "ание"_w1251, "ение"_w1251, "ания"_w1251, "яние"_w1251, "ить"_w1251, "ять"_w1251, "ти"_w1251,
    "ивать"_w1251
};
constexpr const char* kRuBase21[] = {
    ""_w1251, "аться"_w1251, "иться"_w1251, "ться"_w1251, "ется"_w1251, "еться"_w1251,
    "овать"_w1251, "евать"_w1251, "ится"_w1251, "тся"_w1251, "ся"_w1251, "ть"_w1251, "ет"_w1251,
    "ь"_w1251, "ить"_w1251, "уть"_w1251, "ль"_w1251
};
constexpr const char* kRuBase22[] = {
    "ет"_w1251, "ит"_w1251, "ать"_w1251, "еть"_w1251, "ить"_w1251, "сти"_w1251, "сть"_w1251,
    "уть"_w1251, "ять"_w1251, "дить"_w1251, "лить"_w1251, "реть"_w1251, "ль"_w1251, "ть"_w1251,
    "ий"_w1251, "ел"_w1251, "ли"_w1251, ""_w1251
};
constexpr const char* kRuBase23[] = {"ьет"_w1251, "ь"_w1251, "ья"_w1251, "ий"_w1251};
constexpr const char* kRuBase24[] = {
    "нуть"_w1251, "иться"_w1251, "нуться"_w1251, "ть"_w1251, "ет"_w1251, "ит"_w1251, "ться"_w1251,
    "есть"_w1251, "ать"_w1251, "еть"_w1251, "ить"_w1251, "сти"_w1251, "сть"_w1251, "ень"_w1251,
    "ти"_w1251, "ло"_w1251, "ла"_w1251, "ль"_w1251, "ля"_w1251, "ел"_w1251, "о"_w1251, "л"_w1251,
    "ь"_w1251, "ий"_w1251
};
constexpr const char* kRuBase25[] = {
    "ейший"_w1251, "ый"_w1251, "чайший"_w1251, "кий"_w1251, "ой"_w1251
};
constexpr const char* kRuBase26[] = {
    ""_w1251, "а"_w1251, "ая"_w1251, "ой"_w1251, "ый"_w1251, "ь"_w1251
};
constexpr const char* kRuBase27[] = {
    "й"_w1251, "ема"_w1251, "ива"_w1251, "ем"_w1251, "ая"_w1251, "ет"_w1251, "ть"_w1251,
    "ать"_w1251, "еть"_w1251, "ить"_w1251, "ийся"_w1251, "ется"_w1251, "ться"_w1251, "емый"_w1251,
    "имый"_w1251, "нный"_w1251, "ий"_w1251, "ый"_w1251
};
constexpr const char* kRuBase28[] = {"аться"_w1251, "ется"_w1251, "ать"_w1251, "ет"_w1251};
constexpr const char* kRuBase29[] = {"ать"_w1251, "ь"_w1251, "ой"_w1251};
constexpr const char* kRuBase30[] = {
    "ай"_w1251, "ый"_w1251, "ий"_w1251, "ный"_w1251, "кий"_w1251, "щий"_w1251, "ище"_w1251,
    "ющий"_w1251, "ущий"_w1251, "ящий"_w1251, "ать"_w1251, "ить"_w1251, "ять"_w1251, "ть"_w1251,
    "ет"_w1251, "ой"_w1251
};
constexpr const char* kRuBase31[] = {
    "кий"_w1251, "ный"_w1251, "ока"_w1251, "ка"_w1251, "но"_w1251, "ок"_w1251, "к"_w1251
};
constexpr const char* kRuBase32[] = {"ийся"_w1251};
constexpr const char* kRuBase33[] = {
    "ий"_w1251, "ой"_w1251, "ый"_w1251, "ое"_w1251, "ья"_w1251, "ь"_w1251, "а"_w1251
};
constexpr const char* kRuBase34[] = {
    "к"_w1251, "й"_w1251, "ек"_w1251, "ок"_w1251, "ка"_w1251, "ко"_w1251, "кий"_w1251
};
constexpr const char* kRuBase35[] = {"ый"_w1251, "о"_w1251, ""_w1251};
constexpr const char* kRuBase36[] = {"ый"_w1251, "а"_w1251};
constexpr const char* kRuBase37[] = {
    "ень"_w1251, "ний"_w1251, "кий"_w1251, "кой"_w1251, "ий"_w1251, "ок"_w1251, "к"_w1251,
    "а"_w1251, "я"_w1251
};
constexpr const char* kRuBase38[] = {"ьмо"_w1251, "сти"_w1251};
constexpr const char* kRuBase39[] = {
    "ий"_w1251, "ой"_w1251, "ый"_w1251, "ем"_w1251, "ом"_w1251, "ема"_w1251, "ое"_w1251
};
constexpr const char* kRuBase40[] = {"ея"_w1251, "ий"_w1251};
constexpr const char* kRuBase41[] = {
    ""_w1251, "а"_w1251, "о"_w1251, "ь"_w1251, "я"_w1251, "и"_w1251, "й"_w1251, "ы"_w1251,
    "ие"_w1251, "ея"_w1251, "ья"_w1251, "ий"_w1251, "ой"_w1251, "ый"_w1251
};
constexpr const char* kRuBase42[] = {
    "ать"_w1251, "ить"_w1251, "ит"_w1251, "аться"_w1251, "иться"_w1251
};
constexpr const char* kRuBase43[] = {"ать"_w1251, "ить"_w1251, "ит"_w1251};
constexpr const char* kRuBase44[] = {
    ""_w1251, "ь"_w1251, "ий"_w1251, "ой"_w1251, "ый"_w1251, "ема"_w1251, "еть"_w1251, "ить"_w1251,
    "овать"_w1251
};
constexpr const char* kRuBase45[] = {"ой"_w1251, "овать"_w1251};
constexpr const char* kRuBase46[] = {
    ""_w1251, "е"_w1251, "ая"_w1251, "овать"_w1251, "ует"_w1251, "ь"_w1251, "й"_w1251, "ет"_w1251,
    "ти"_w1251, "ть"_w1251, "еть"_w1251, "ить"_w1251, "ема"_w1251, "ьмо"_w1251, "ий"_w1251,
    "щий"_w1251, "ый"_w1251, "йся"_w1251
};

constexpr BaseEndingList kRuBaseLists[] = {
    {"?", BaseCond::kAlways, 0, kRuBase1},
    {"A", BaseCond::kAlways, 0, kRuBase2},
    {"E", BaseCond::kReflexive, 1, kRuBase3},
    {"E", BaseCond::kSecondary, 2, kRuBase4},
    {"E", BaseCond::kAlways, 0, kRuBase5},
    {"G", BaseCond::kReflexive, 1, kRuBase6},
    {"G", BaseCond::kReflexive, 2, kRuBase7},
    {"G", BaseCond::kAlways, 0, kRuBase8},
    {"H", BaseCond::kSecondary, 14, kRuBase9},
    {"H", BaseCond::kAlways, 0, kRuBase10},
    {"N", BaseCond::kSecondary, 1, kRuBase11},
    {"N", BaseCond::kSecondary, 3, kRuBase12},
    {"N", BaseCond::kSecondary, 13, kRuBase13},
    {"N", BaseCond::kSecondary, 14, kRuBase14},
    {"N", BaseCond::kSecondary, 15, kRuBase15},
    {"N", BaseCond::kSecondary, 17, kRuBase16},
    {"N", BaseCond::kSecondary, 18, kRuBase17},
    {"N", BaseCond::kAlways, 0, kRuBase18},
    {"P", BaseCond::kAlways, 0, kRuBase19},
    {"S", BaseCond::kAlways, 0, kRuBase20},
    {"V", BaseCond::kReflexive, 1, kRuBase21},
    {"V", BaseCond::kAlways, 0, kRuBase22},
    {"Z", BaseCond::kSecondary, 16, kRuBase23},
    {"Z", BaseCond::kAlways, 0, kRuBase24},
    {"a", BaseCond::kAlways, 0, kRuBase25},
    {"e", BaseCond::kSecondary, 2, kRuBase26},
    {"e", BaseCond::kAlways, 0, kRuBase27},
    {"g", BaseCond::kReflexive, 1, kRuBase28},
    {"g", BaseCond::kSecondary, 2, kRuBase29},
    {"g", BaseCond::kAlways, 0, kRuBase30},
    {"h", BaseCond::kAlways, 0, kRuBase31},
    {"n", BaseCond::kReflexive, 1, kRuBase32},
    {"n", BaseCond::kSecondary, 1, kRuBase33},
    {"n", BaseCond::kSecondary, 3, kRuBase34},
    {"n", BaseCond::kSecondary, 5, kRuBase35},
    {"n", BaseCond::kSecondary, 13, kRuBase36},
    {"n", BaseCond::kSecondary, 15, kRuBase37},
    {"n", BaseCond::kSecondary, 16, kRuBase38},
    {"n", BaseCond::kSecondary, 19, kRuBase39},
    {"n", BaseCond::kSecondary, 25, kRuBase40},
    {"n", BaseCond::kAlways, 0, kRuBase41},
    {"v", BaseCond::kReflexive, 1, kRuBase42},
    {"v", BaseCond::kAlways, 0, kRuBase43},
    {"z", BaseCond::kSecondary, 1, kRuBase44},
    {"z", BaseCond::kSecondary, 2, kRuBase45},
    {"z", BaseCond::kAlways, 0, kRuBase46},
};
static_assert(std::size(kRuBaseLists) == 46, "46 Russian base-ending lists");

// Grammar of a noun entry reached through another flexion, by the
// difference between headword and word: gender, number and case set (-1
// leaves the byte alone). The first row that lists the difference decides.
struct NounDiffRow {
  const char* diffs;
  signed char gender;
  signed char number;
  signed char cases;
};
constexpr NounDiffRow kNounDiffs[] = {
    {"а* ка*ок"_w1251, 2, 1, 2},
    {"*а ок*ка"_w1251, 1, -1, 2},
    {"*ей й*ев"_w1251, 1, 1, 2},
    {"*и *ы ь*и"_w1251, 1, 1, -1},
    {"я*й ь*ей ьмо*ем"_w1251, -1, 1, 2},
    {"*у о*у ь*ю е*ю"_w1251, -1, -1, 4},
    {"а*у я*ю ая*ую"_w1251, -1, -1, 8},
    {"ь*ем *ем *ом ень*нем"_w1251, 1, 0, 16},
    {"*ю"_w1251, 2, 0, 16},
    {"а*ой а*ей я*ей *м"_w1251, -1, 0, 16},
    {"а*и"_w1251, 2, 2, 2},
    {"о*а я*и"_w1251, -1, 2, 2},
    {"й*я"_w1251, 1, 2, 2},
    {"*е"_w1251, 1, -1, 32},
};
static_assert(std::size(kNounDiffs) == 14, "14 rows of noun differences");

}  // namespace

using namespace zq::cls;

namespace {

using uchar = unsigned char;

// The bit of a case letter of a grammar tail (И Р Д В Т П), 0 for another.
unsigned char TailCaseBit(uchar c) {
  if (c == "И"_c1251) return kCaseBitNominative;
  if (c == "Р"_c1251) return kCaseBitGenitive;
  if (c == "Д"_c1251) return kCaseBitDative;
  if (c == "В"_c1251) return kCaseBitAccusative;
  if (c == "Т"_c1251) return kCaseBitInstrumental;
  if (c == "П"_c1251) return kCaseBitPrepositional;
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A form of the verb's own (a participle, verbal adverb or verbal noun
// read through the verb's entry); no letter of the grammar text shows it.
constexpr GramBit kGrVerbalForm{4, 5};

}  // namespace

std::span<const EndingRecord> RuEndingTable() { return kRuEndings; }
std::span<const BaseEndingList> RuBaseEndingLists() { return kRuBaseLists; }

CRuMorphology::CRuMorphology(const char* pair) {
  strncpy0(pair_, pair != nullptr ? pair : "", sizeof pair_ - 1);
}

short CRuMorphology::ConvertAccent(const char* word, char* out, std::size_t cap,
                                   in_word*) const {
  if (out == nullptr || cap == 0) return 0;
  short count = 0;
  std::size_t n = 0;
  for (const char* s = word; s != nullptr && *s != '\0' && n + 1 < cap; ++s) {
    if (static_cast<uchar>(*s) == "ё"_c1251) {
      out[n++] = static_cast<char>("е"_c1251);
      ++count;
    } else {
      out[n++] = *s;
    }
  }
  out[n] = '\0';
  return count;
}

char* CRuMorphology::MorphAnalys(char* word, short len, in_word* w, char*) {
  if (word == nullptr || w == nullptr) return word;
  std::size_t n = std::strlen(word);
  if (len >= 0 && static_cast<std::size_t>(len) < n) n = static_cast<std::size_t>(len);

  tail_[0] = tail2_[0] = base_[0] = '\0';
  reflexive_ = secondary_ = raw_ = 0;
  guessed_ = l_form_ = false;

  // Every cut leaves at least one letter: an empty stem would begin every
  // headword of the dictionary.
  auto cut = [&n](std::size_t k) { n -= k < n ? k : n - (n > 0 ? 1 : 0); };
  auto ends_in_vowel = [&] { return n > 1 && IsRuVowel(static_cast<uchar>(word[n - 1])) != 0; };

  if (n > 2 && (EndsWith(word, n, "ся"_w1251) || EndsWith(word, n, "сь"_w1251))) {
    n -= 2;
    reflexive_ = 1;
  }

  EndingMatch m;
  if (MatchEnding(kRuEndings, word, n, 1, m)) {
    const EndingRecord& rec = *m.record;
    const std::size_t l = m.length;
    strncpy0(tail_, rec.cls + 1, sizeof tail_ - 1);
    if (rec.cls2 != nullptr) strncpy0(tail2_, rec.cls2 + 1, sizeof tail2_ - 1);
    w->cls = rec.cls[0];
    raw_ = rec.code;
    l_form_ = w->cls == kVerbNoun && static_cast<uchar>(m.ending[0]) == "л"_c1251;
    switch (rec.code) {
      case 1:
        cut(l);
        secondary_ = 1;
        if (reflexive_ != 0) {
          if (w->cls == kVerbNoun) {
            w->cls = kVerb;
          } else if (!(l == 2 && std::memcmp(m.ending, "им"_w1251, 2) == 0)) {
            w->cls = kVerb;
            w->agr[kAgrPerson] = 1;
            GrSet(w->gram, kGrPlural);
            GrSet(w->src_gram, kGrPlural);
          }
        }
        break;
      case 2:
        cut(l - 1);
        secondary_ = 2;
        break;
      case 3:
        cut(l);
        secondary_ = 3;
        if (w->cls == kEdForm) w->agr[kAgrPassive] = 1;
        break;
      case 4:
        cut(1);
        break;
      case 5:
        cut(2);
        secondary_ = 5;
        break;
      case 6:
        cut(l);
        if (EndsWith(word, n, "вл"_w1251) || EndsWith(word, n, "бл"_w1251) ||
            EndsWith(word, n, "пл"_w1251))
          cut(1);
        if (w->cls == kEdForm) w->agr[kAgrPassive] = 1;
        break;
      case 7:
        cut(l - 2);
        if (n > 5) cut(2);
        break;
      case 9:
        cut(l);
        if (n > 1 && (static_cast<uchar>(word[n - 1]) == "ю"_c1251 ||
                      static_cast<uchar>(word[n - 1]) == "я"_c1251)) {
          cut(1);
          reflexive_ = reflexive_ == 1 ? 2 : 0;
        }
        break;
      case 13:
      case 15:
        cut(l - 1);
        secondary_ = rec.code;
        break;
      case 14:
        cut(l - 2);
        secondary_ = 14;
        break;
      case 16:
      case 17:
      case 18:
      case 19:
      case 25:
        cut(l);
        secondary_ = rec.code;
        break;
      case 23:
        cut(l - 1);
        break;
      case 24:
        if (reflexive_ == 0) {
          cut(2);
        } else {
          // A reflexive past form has no noun reading: both tails are the
          // verb's.
          std::memcpy(tail2_, tail_, sizeof tail2_);
          cut(l);
          if (w->cls == kVerbNoun) w->cls = kVerb;
        }
        break;
      case 27:
        cut(l - 3);
        secondary_ = 27;
        break;
      case 30:
        cut(l);
        break;
      case 0:
        if (ends_in_vowel()) cut(1);
        break;
      default:
        break;
    }
  } else {
    guessed_ = true;
    if (reflexive_ != 0) {
      w->cls = kVerb;
      if (n == 0 || static_cast<uchar>(word[n - 1]) != "ь"_c1251) w->subkind = kUnknown;
    } else {
      w->cls = kUnknown;
    }
    if (ends_in_vowel()) cut(1);
  }
  word[n] = '\0';
  return word;
}

short CRuMorphology::IsSynMorphOk(char e, char f) const {
  switch (f) {
    case kVerb:
    case kVerb3rd:
      return OneOf(e, kVerb, kVerb3rd, kVerbNoun);
    case kIngForm:
      return OneOf(e, kVerb, kVerb3rd, kIngForm, kAdjective, kRuPronounAdjective);
    case kEdForm:
      return OneOf(e, kEdForm, kVerb, kVerb3rd, kAdjective, kIngForm, kVerb3rdNounPl, kRuParticiple,
                   kCyrEf);
    case kLetterG:
      return OneOf(e, kVerb, kVerb3rd, kAdjective, kNoun, kIngForm, kEdForm, kVerb3rdNounPl, kCyrEf);
    case kFrVerbE:
      return OneOf(e, kVerb, kEdForm, kAdjective, kNoun, kVerb3rd, kVerb3rdNounPl, kCyrEf);
    case kAdjective:
    case kNounPlural:
      return OneOf(e, kAdjective, kEdForm, kIngForm, kNoun, kVerb3rdNounPl, kCyrEf);
    case kAdjective2:
      return e == kAdjective;
    case kRuVerbalNoun:
      return OneOf(e, kNoun, kVerb);
    case kNoun:
      return e == kNoun;
    case kUnknown:
      return OneOf(e, kNoun, kVerb, kVerb3rd, kAdjective);
    case kVerbNoun:
      return OneOf(e, kNoun, kVerb, kVerb3rd, kPronounI);
    case kVerb3rdNounPl:
      return OneOf(e, kNoun, kAdjective, kVerb, kVerb3rd, kVerb3rdNounPl, kEdForm, kIngForm, kCyrEf,
                   kRuPronounAdjective);
    case kRuShortPassiveH:
      return OneOf(e, kVerb, kEdForm, kAdjective);
    case kRuShortPassiveP:
      return OneOf(e, kVerb, kNoun, kEdForm, kAdjective);
    case kPastVerb:
      return OneOf(e, kAdjective, kNoun);
    default:
      return 0;
  }
}

short CRuMorphology::WordMorphFlexFound(char f, const char* entry_class_string, const char* rest,
                                        const char*) {
  if (rest == nullptr) rest = "";
  // The noun reading of a form in -л, -ла, -ли keeps the л in the noun's own
  // stem (стол, стола, угла, рубли); a noun whose rest has none (видео for
  // видел) is only a headword that happens to begin with the verb's stem.
  if (l_form_ && entry_class_string != nullptr && entry_class_string[0] == kNoun &&
      std::strchr(rest, static_cast<char>("л"_c1251)) == nullptr)
    return -1;
  BaseListState state;
  state.code = raw_;
  state.reflexive = reflexive_;
  state.secondary = secondary_;
  const BaseEndingList* list = SelectBaseList(kRuBaseLists, f, state);
  if (list == nullptr) return rest[0] == '\0' ? 0 : -1;
  const char* item = FindBaseEnding(*list, rest, GetRuVowel(), pair_);
  if (item == nullptr) return -1;
  strncpy0(base_, item, sizeof base_ - 1);
  if (f == kRuVerbalNoun)
    return entry_class_string != nullptr && entry_class_string[0] == kNoun ? 3 : 2;
  return reflexive_ == 1 || reflexive_ == 2 ? 2 : 3;
}

void CRuMorphology::ApplyVerbTail(in_word* w, int digits) const {
  static constexpr int kTargets[] = {kAgrTense, kAgrNumber, kAgrPerson, kAgrGender, kAgrFlags};
  for (int i = 0; i < digits && i < 5 && IsDigit(tail_[i]); ++i)
    w->agr[kTargets[i]] = static_cast<unsigned char>(tail_[i] - '0');
}

// parts: 1 gender, 2 gender and number, 3 gender, number and cases.
void CRuMorphology::ApplyNominalTail(in_word* w, int parts) const {
  if (!IsDigit(tail_[0])) return;
  w->agr[kAgrGender] = static_cast<unsigned char>(tail_[0] - '0');
  if (parts < 2 || !IsDigit(tail_[1])) return;
  w->agr[kAgrNumber] = static_cast<unsigned char>(tail_[1] - '0');
  if (parts < 3) return;
  for (const char* p = tail_ + 2; static_cast<uchar>(*p) >= "В"_c1251 &&
                                  static_cast<uchar>(*p) <= "Т"_c1251;
       ++p)
    w->agr[kAgrCase] |= TailCaseBit(static_cast<uchar>(*p));
}

char CRuMorphology::MorphCorr(char e, char f, in_word* w, const char* headword) {
  // The difference between the word (lower case, ё read as е) and the
  // headword (up to its '*').
  char word[kWordTextSize];
  std::size_t n = 0;
  for (; n + 1 < sizeof word && w->text[n] != '\0'; ++n) {
    uchar c = toruansilower(static_cast<uchar>(w->text[n]));
    word[n] = static_cast<char>(c == "ё"_c1251 ? "е"_c1251 : c);
  }
  word[n] = '\0';
  char head[2 * kWordTextSize];
  std::size_t h = 0;
  for (; headword != nullptr && headword[h] != '\0' && headword[h] != '*' && h + 1 < sizeof head;
       ++h)
    head[h] = headword[h];
  head[h] = '\0';
  char d[2 * kWordTextSize];
  FlexDiff(d, sizeof d, word, head);
  auto diff = [&d](const char* list) { return InWordList(d, list); };

  unsigned char* g = w->agr;

  if (e == kAuxiliary) {
    if (OneOf(f, kAuxiliary, kVerb, kVerbNoun)) ApplyVerbTail(w, 3);
    else if (OneOf(f, kIngForm, kLetterG)) w->cls = f;
    return w->cls;
  }
  if (e == kPronounI) return w->cls = kPronounI;
  if (e == kAdjective && OneOf(f, kAdjective, kEdForm, kFrVerbE, kLetterG, kNounPlural, kVerb3rdNounPl)) {
    RuTranFlags(w) = 3;
    return w->cls = kAdjective2;
  }
  if (Letter(e) == kCyrEf) {
    RuTranFlags(w) = 3;
    return w->cls = kCyrEf;
  }

  if (OneOf(e, kVerb, kVerb3rd)) {
    if (OneOf(f, kLetterG, kIngForm)) {
      w->cls = f;
    } else if (f == kUnknown || w->subkind == kUnknown) {
      if (diff("нуть*"_w1251)) {
        w->cls = kVerb;
        g[kAgrTense] = 1;
      } else if (diff("ет*у"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 1;
      } else if (diff("*е"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 2;
        g[kAgrNumber] = 1;
        g[kAgrFlags] = 4;
      } else if (diff("ь*а"_w1251)) {
        w->cls = kEdForm;
        g[kAgrGender] = 2;
        g[kAgrPassive] = 1;
        g[kAgrShort] = 1;
      } else if (diff("ить*я ить*ясь иться*ясь"_w1251)) {
        w->cls = kLetterG;
      }
    } else if (f == kVerb3rdNounPl) {
      if (raw_ == 21) g[kAgrNumber] = 1;
      if (diff("ь*ую"_w1251)) {
        w->cls = kEdForm;
        g[kAgrPassive] = 1;
      } else if (diff("ть*м т*м"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 1;
        g[kAgrNumber] = 1;
      } else if (diff("овать*ую"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 1;
      }
    } else if (OneOf(f, kVerb, kVerbNoun)) {
      ApplyVerbTail(w, 5);
      w->cls = reflexive_ == 1 ? kReflexiveVerb : kVerb;
      if (GrTest(w->src_gram, kGrPlural)) g[kAgrNumber] = 1;
    } else if (OneOf(f, kRuShortPassiveP, kRuShortPassiveH)) {
      ApplyNominalTail(w, 2);
      w->cls = kEdForm;
      g[kAgrPassive] = 1;
      g[kAgrShort] = 1;
    } else if (f == kVerb3rd) {
      ApplyNominalTail(w, 1);
      w->cls = kVerb3rd;
    } else if (OneOf(f, kFrVerbE, kEdForm)) {
      w->cls = kEdForm;
      if (diff("ть*в ет*в ться*вшись тся*вшись"_w1251)) {
        GrSet(w->gram, kGrVerbalForm);
        g[kAgrAspect] = 1;
        g[kAgrPassive] = 0;
        return w->cls;
      }
      if (diff("ть*я ет*я ться*ясь ется*ясь"_w1251)) return w->cls = kLetterG;
      if (raw_ == 6) {
        GrSet(w->gram, kGrVerbalForm);
        g[kAgrAspect] = 0;
        g[kAgrPassive] = 1;
      }
      ApplyNominalTail(w, 3);
    } else if (f == kIngForm) {
      w->cls = kIngForm;
      ApplyNominalTail(w, 3);
    } else if (f == kRuVerbalNoun) {
      w->cls = kNoun;
      GrSet(w->gram, kGrVerbalForm);
      ApplyNominalTail(w, 3);
    }
    return w->cls;
  }

  if (OneOf(e, kEdForm, kRuParticiple)) {
    if (OneOf(f, kRuShortPassiveP, kRuShortPassiveH, kPastVerb)) {
      w->cls = kEdForm;
      g[kAgrPassive] = 1;
      g[kAgrShort] = 1;
      ApplyNominalTail(w, 2);
    } else {
      w->cls = e;
      ApplyNominalTail(w, 3);
    }
    return w->cls;
  }

  if (OneOf(e, kAdjective, kVerb3rdNounPl, kIngForm, kRuPronounAdjective)) {
    if (e == kAdjective && f == kRuShortPassiveP && diff("ый*о"_w1251)) return w->cls = kAdverb;
    if (OneOf(f, kRuShortPassiveH, kPastVerb, kRuShortPassiveP)) {
      g[kAgrPassive] = 1;
      g[kAgrShort] = 1;
      ApplyNominalTail(w, 2);
      return w->cls = e == kAdjective ? kAdjective : kEdForm;
    }
    if ((f == kAdjective && secondary_ == 1) || f == kUnknown) {
      if (diff("ый*ее кий*ьче гий*ьше кий*ьше"_w1251)) {
        g[kAgrTense] = 1;
        return w->cls = kAdjective;
      }
      if (diff("ый*и"_w1251)) return w->cls = kPronounI;
      if (diff("ый*"_w1251)) return w->cls = kEdForm;
    }
    if (OneOf(f, kAdjective, kIngForm, kLetterG, kNounPlural, kAdjective2, kEdForm, kFrVerbE, kVerb3rdNounPl,
              kRuPronounAdjective) &&
        tail_[0] != '\0')
      ApplyNominalTail(w, 3);
    if (f == kAdjective2) {
      w->entry_cls = kAdjective2;
      g[kAgrTense] = 2;
      GrSet(w->gram, kGrFlagT);
      GrSet(w->gram, kGrSuperlative);
    }
    w->cls = e;
    if (e == kAdjective) g[kAgrPassive] = 0;
    return w->cls;
  }

  if (e == kNoun) {
    w->cls = kNounPlural;
    if (f == kVerbNoun && diff("ь*и"_w1251)) {
      g[kAgrNumber] = 2;
      g[kAgrCase] |= 2 | 4;
      return w->cls;
    }
    if (OneOf(f, kAdjective, kNoun, kRuVerbalNoun) && reflexive_ == 0) {
      if (f == kNoun && diff("а*у"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 2;
        g[kAgrCase] = 8;
      } else if (f == kNoun && diff("я*и"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 2;
        g[kAgrNumber] = 2;
        g[kAgrCase] |= 2 | 4 | 32;
      } else if (f == kNoun && diff("*ей *ов"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 1;
        g[kAgrCase] = 2;
        g[kAgrNumber] = 1;
      } else if (f == kNoun && diff("ы*ов"_w1251)) {
        w->cls = kNoun;
        g[kAgrCase] = 2;
      } else if (f == kRuVerbalNoun && diff("е*и"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 0;
        g[kAgrCase] = 32;
      } else if (f == kRuVerbalNoun && diff("е*я"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 0;
        g[kAgrNumber] = 2;
        g[kAgrCase] = 2;
      } else {
        ApplyNominalTail(w, 3);
      }
      return w->cls;
    }
    if (f == kUnknown) {
      RuTranFlags(w) = 3;
      return w->cls;
    }
    if (IsDigit(tail2_[0])) g[kAgrGender] = static_cast<unsigned char>(tail2_[0] - '0');
    for (const NounDiffRow& row : kNounDiffs) {
      if (!diff(row.diffs)) continue;
      if (row.gender >= 0) g[kAgrGender] = static_cast<unsigned char>(row.gender);
      if (row.number >= 0) g[kAgrNumber] = static_cast<unsigned char>(row.number);
      if (row.cases >= 0) g[kAgrCase] = static_cast<unsigned char>(row.cases);
      break;
    }
    return w->cls;
  }
  return w->cls;
}

void CRuMorphology::MorphMerge(char member_class, in_word* merged, const in_word* member) const {
  if (OneOf(member_class, kReflexiveVerb, kVerb, kVerb3rd)) {
    merged->agr[kAgrCase] = member->agr[kAgrCase];
    merged->agr[kAgrPerson] = member->agr[kAgrPerson];
    merged->agr[kAgrNumber] = member->agr[kAgrNumber];
    merged->agr[kAgrTense] = member->agr[kAgrTense];
  } else if (OneOf(member_class, kNoun, kNounPlural) && member->agr[kAgrCase] != 0) {
    merged->agr[kAgrCase] = member->agr[kAgrCase];
  }
}

}  // namespace zq::morph
