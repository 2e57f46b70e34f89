#pragma once
// Rules the loopback NF-e authority applies to each document before it decides, as the real one
// does now, each against the public tables in the repository's referencia/ (never the program's
// copies): the layout (the document validated against the schema package in force on its day in
// its environment, the calendar's nfe.schemas.pacote: PL_010 v1.30, then PL_010h of NT 2026.005;
// the package lists every code a field takes: a batch with a document it refuses is refused 225); the share
// of the interstate ICMS difference of the document's year (699); an NF-e's reference to an NFC-e,
// a CF-e (679) or a fiscal printer's receipt (375) since Ajuste SINIEF 32/2025; in the states the
// shipped calendar lists (rule nfe.resptec.ufs), a document without the technical responsible
// (972); a CST 51 item whose ICMS is not the operation's less the deferred (353); a total that is
// not the sum of its parts, the relief off only for the items that say so (610, NT 2023.004); a
// payment of "other" without its description (441, NT 2020.006); in the states the shipped
// calendar lists (rule nfe.stretido.ufs), a note not to a final consumer whose CST 60 or CSOSN 500
// item lacks the ST retained earlier (938, NT 2018.005); an NFC-e to a contributor's CNPJ (such a
// sale takes the NF-e) or, since NT 2026.007, to a CNPJ without the recipient's UF (181); an NFC-e
// whose QR code does not start with the state's registered consult address for its environment (395);
// an NF-e item without the PIS group (745) or the COFINS group (748), on any date, save finNFe 5
// and 6 and tpOperGov 2 (NT 2025.002-RTC rules Q01-20 and S01-20).
// a sale at a distance (indPres 2, 3, 4, 9) without indIntermed (434), indIntermed with another
// presence (435), a third party's platform without infIntermed (438), infIntermed without it (439),
// infIntermed's CNPJ not a CNPJ (440), NT 2020.006; in the states the shipped calendar lists (rules nfe.cbenef.<uf>), an
// item of a CST of benefit without cBenef (930) and a cBenef with a CST of no benefit (928), and in a
// state whose table of codes it holds, a code that table does not list in force (946) or lists for
// other CSTs (931), NT 2019.001.
// an NFC-e's card or dynamic Pix payment without the card group (391, rule YA04-10).
#include <QByteArray>
#include <QDate>
#include <QList>

namespace RegrasAutoridadeNFe {

struct Recusa {
    int cStat = 0;      // 0: the document holds
    QByteArray motivo;
};

// The cStat given to an NFC-e whose recipient is identified by the CNPJ of an ICMS contributor
// (or by any CNPJ while the calendar bans them), and to one to a CNPJ without the recipient's UF
// once the state register is checked.
constexpr int kNFCeComCNPJ = 871;
constexpr int kNFCeCNPJSemUF = 181;
// The cStats given, since the calendar's day, to an NF-e that is neither complementary nor a
// return and refers to an NFC-e or a CF-e, or to a fiscal printer's receipt.
constexpr int kNFeReferenciaNFCe = 679;
constexpr int kNFeReferenciaCupom = 375;
// The cStat given to a payment of "other" (99) without xPag.
constexpr int kSemDescricaoPagamento = 441;
// The cStats given to an NF-e item without the PIS group and without the COFINS group.
constexpr int kSemGrupoPIS = 745;
constexpr int kSemGrupoCOFINS = 748;
// The cStats of indIntermed missing for a sale at a distance, and given for another presence.
constexpr int kSemIntermediador = 434;
constexpr int kIntermediadorIndevido = 435;
// The cStats of a third party's platform (indIntermed 1) without infIntermed, of infIntermed with
// another indicator, and of its CNPJ not a CNPJ.
constexpr int kSemGrupoIntermediador = 438;
constexpr int kGrupoIntermediadorIndevido = 439;
constexpr int kCnpjIntermediadorInvalido = 440;
// The cStats of an item of a CST of benefit without its benefit code, and of a code with a CST of
// no benefit.
constexpr int kSemBeneficio = 930;
constexpr int kBeneficioSemCST = 928;
// Where the authority holds the state's table of benefit codes: the cStats of a code the table does
// not list in force on the document's day, and of a listed code given with a CST it does not take.
constexpr int kBeneficioInexistente = 946;
constexpr int kBeneficioIncompativel = 931;

// One row of a state's published table of benefit codes: the code, the CSTs it goes with (empty:
// any) and the days it is in force (a null end: still in force).
struct Beneficio {
    QByteArray uf, cBenef;
    QList<QByteArray> csts;
    QDate de, ate;
};
// The cStat given to an NFC-e's card (03, 04) or dynamic Pix (17) payment without its card group.
constexpr int kSemGrupoCartao = 391;
// The cStats of payments below the note's total, of payments above it without the change, and of a
// change that is not what they pass it by.
constexpr int kPagamentoAMenos = 865;
constexpr int kPagamentoSemTroco = 866;
constexpr int kTrocoIncorreto = 869;

// nfe: the signed NFe element as it came. "" when it validates, else the validator's words.
QByteArray ErroDeSchema(const QByteArray& nfe);
// The rules on the document's content (972, 353, 610, 441, 865, 866, 869; then 745, 748, 938, 699 and the
// reference to a consumer's document of an NF-e, the NFC-e's recipient and 395 of an NFC-e), in that order.
// beneficios: the states' tables the authority holds (946 and 931 only in a state it holds one of).
Recusa Confere(const QByteArray& nfe, int modelo, const QList<Beneficio>& beneficios = {});
// The QR code's base address of the state (two letters) and environment (1 production,
// 2 homologation) as referencia/nfe-enderecos lists it; "" when it lists none.
QByteArray EnderecoQRCode(const QByteArray& uf, int tpAmb);

} // namespace RegrasAutoridadeNFe
