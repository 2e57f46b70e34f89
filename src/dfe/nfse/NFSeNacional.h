#pragma once
// The national NFS-e (the national emitter's layout, namespace http://www.sped.fazenda.gov.br/nfse):
// the DPS the shop declares, its identifier, the layout the emitter validates on a day in an
// environment and whether the regime's IBSCBS group goes (both rules of the calendar table),
// the event request (cancellation 101101, cancellation by substitution 105102), the note's key,
// the gzip+Base64 form the API's JSON carries documents in, and the API's replies and refusals
// ({"erros":[{"Codigo","Descricao"}]}) read and told in Portuguese. What is written here is not
// yet signed: the caller signs infDPS / infPedReg (enveloped XML-DSig) before it goes.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zvnfs::Nacional {

inline constexpr const char* kNamespace = "http://www.sped.fazenda.gov.br/nfse";
inline constexpr const char* kHostProducao = "https://sefin.nfse.gov.br/SefinNacional";
inline constexpr const char* kHostHomologacao = "https://sefin.producaorestrita.nfse.gov.br/SefinNacional";
inline constexpr const char* kConsultaPublica = "https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=";

// The layouts the writer knows. The emitter's layout moved with the reform while the DPS's
// "versao" stayed 1.01, so a layout has an identity of its own: 1.00; 1.01 of the 2026-02-09
// package (IBSCBS with finNFSe, its gIBSCBS with CST and cClassTrib); 1.01 of the 2026-10-20
// package (finNFSe in infDPS, CST and cClassTrib in trib, vAjusteBC, xDescServ after cNBS, a CNPJ
// that takes letters); 1.01 of the 2026-11-24 package (that one with indDest and dest moved from
// IBSCBS to infDPS after toma, cIndOp optional and given only with gIBSCBS).
inline constexpr const char* kLeiaute100 = "1.00";
inline constexpr const char* kLeiaute101 = "1.01";
inline constexpr const char* kLeiauteNt009 = "1.01-nt009";
inline constexpr const char* kLeiaute20261124 = "1.01-20261124";

// The IBS/CBS of a service: its situation and classification codes (written in the DPS) and the
// rates in percent the note is computed with (the emitter's computation; shown on the print).
struct TIbsCbs {
    QString sCst = QStringLiteral("000");
    QString sClassTrib = QStringLiteral("000001");
    QString sIndOp = QStringLiteral("100301"); // the operation's indicator (place of supply)
};

struct TPessoa {
    QString sDoc; // CNPJ (14, digits or, where the layout takes them, letters and digits) or CPF (11)
    QString sNome, sLogradouro, sNumero, sComplemento, sBairro, sCodMun, sCep, sFone, sEmail;
    // Someone abroad: no CPF/CNPJ but the tax number of the country (NIF) or why there is none
    // (cNaoNIF: 0 not on the source document, 1 exempt, 2 not required); the address abroad.
    bool bExterior = false;
    QString sNif, sCodNaoNif;
    QString sCodPais;   // two letters, ISO 3166-1
    QString sCepExt;    // the postal code abroad
    QString sCidadeExt, sEstadoExt;
};

struct TDps {
    QString sLeiaute = QLatin1String(kLeiaute100); // one of the kLeiaute…: the "versao" follows from it
    int iAmbiente = 2; // 1 production, 2 restricted production (homologation)
    QDateTime dhEmi;
    QDate dCompet;
    QString sSerie;    // digits, 1 to 5
    qint64 iNumero = 0;
    QString sCodMunEmissor; // cLocEmi: the shop's municipality
    TPessoa prest;          // the shop: only its document, phone and e-mail go (it is the emitter)
    int iOpSimpNac = 1;     // 1 not in the Simples, 2 MEI, 3 ME/EPP
    int iRegEspTrib = 0;
    bool bTomador = false;
    TPessoa toma;
    QString sCodMunPrestacao;
    QString sCodTribNac; // six digits: item, sub-item and detail of the national list
    QString sNBS;        // nine digits of the NBS (cServ/cNBS), empty when none
    QString sDescricao;
    qint64 iServCentavos = 0, iDescIncondCentavos = 0, iDescCondCentavos = 0;
    // What the base leaves out by the municipality's law (materials): vDedRed/vDR up to the
    // 2026-02-09 package, vAjusteBC/vAjusteBCISSQN after it.
    qint64 iDeducaoCentavos = 0;
    // The federal withholdings the taker makes (tribFed), each on the value paid.
    qint64 iRetCpCentavos = 0, iRetIrrfCentavos = 0, iRetCsllCentavos = 0;
    int iTribIssqn = 1;   // 1 taxable
    int iTpRetIssqn = 1;  // 1 not withheld, 2 by the taker, 3 by the intermediary
    double pAliq = 0;     // ISSQN rate in percent; 0 leaves it to the municipality's
    // The approximate taxes (totTrib): a ME/EPP of the Simples gives the approximate percentage
    // of its Simples rate; a shop outside the Simples the approximate federal, state and municipal
    // percentages of the approximate-tax table; the MEI says it gives none.
    double pTotTribSN = 0;
    double pTotTribFed = 0, pTotTribEst = 0, pTotTribMun = 0;
    // Substitution: the key of the note replaced, the reason's code ("01".."05", "99") and text.
    QString sChaveSubstituida, sCodMotivoSubst, sMotivoSubst;
    bool bIbsCbs = false; // the group goes (layout 1.01)
    TIbsCbs ibsCbs;
};

// A registration as the layouts write it: its digits and letters, upper case (the punctuation gone).
QString Registro(const QString& sDoc);
// A CNPJ of the alphanumeric form (twelve letters or digits, two check digits) with a letter in it.
bool CnpjAlfanumerico(const QString& sDoc);
// Whether the layout names the taker (xNome): optional from the 2026-11-24 package.
bool ExigeNomeDoTomador(const QString& sLeiaute);
// What in a registration (of the shop, of a taker) the layout cannot carry, told as whose it is;
// empty when it goes. The DPS and the event request both take it.
QString RecusaRegistro(const QString& sDoc, const QString& sLeiaute, const QString& sDeQuem);
// "DPS" + municipality (7) + kind of registration (1: CPF, 2: CNPJ) + registration (14, a CPF
// padded with zeros) + series (5) + number (15).
QString IdDps(const QString& sCodMun, const QString& sDoc, const QString& sSerie, qint64 iNumero);
QString IdDps(const TDps& d);
// Whether a DPS of that competence carries the IBSCBS group, for the regime (the calendar's
// nfse.nacional.ibscbs.regular / nfse.nacional.ibscbs.simples).
bool LevaIbsCbs(const QDate& dCompet, bool bSimples);
// The layout the emitter of environment iAmbiente (1 production, 2 restricted production)
// validates a DPS sent on `dia` in (the calendar's nfse.nacional.leiaute), for a DPS with or
// without the IBSCBS group: before the 2026-10-20 package a DPS without it stays 1.00.
QString LeiauteDps(const QDate& dia, int iAmbiente, bool bIbsCbs);
// The calendar's rules the national DPS is made by, for the windows that tell a row of them the
// program cannot use.
QStringList RegrasDoCalendario();
// The "versao" attribute of a layout ("1.01-nt009" is "1.01").
QString VersaoDoLeiaute(const QString& sLeiaute);
// Whether the layout's CNPJ takes letters (the packages from 2026-10-20).
bool AceitaCnpjAlfanumerico(const QString& sLeiaute);
// What in the document the layout cannot carry (a series that is not digits, a number out of
// range, a registration that is no CPF or CNPJ of the layout, a taker abroad without its tax
// number or country, no service code); empty when none.
QString Recusa(const TDps& d);
// The unsigned DPS, UTF-8 with its XML declaration.
QByteArray Dps(const TDps& d);

// The layout of the event requests: 1.00, the one whose event types are published whole (those
// of 1.01 were not found), so its registration and key take digits only.
inline constexpr const char* kLeiauteEvento = "1.00";
// An event request (layout 1.00, the one whose event schema is published): cancellation
// ("101101", reason 1, 2 or 9 and its text) or cancellation by substitution ("105102", reason
// "01".."05" or "99", the substitute's key).
struct TPedidoEvento {
    int iAmbiente = 2;
    QDateTime dhEvento;
    QString sDocAutor; // CNPJ or CPF of the shop
    QString sChave;
    int iNumPedido = 1;
    QString sTipo = QStringLiteral("101101");
    QString sCodMotivo, sMotivo;
    QString sChaveSubstituta;
};
// "PRE" + key (50) + event type (6) + request number (3).
QString IdPedidoEvento(const TPedidoEvento& p);
// What the event request's layout cannot carry (the author's registration, a key with letters);
// empty when none.
QString RecusaEvento(const TPedidoEvento& p);
QByteArray PedidoEvento(const TPedidoEvento& p);

// The key's parts: "NFS" is not part of it (50 characters: digits, and the issuer's CNPJ with
// its letters where it has them).
struct TChave {
    bool bValida = false;
    QString sCodMun, sAmbiente, sTipoInsc, sDoc, sNumero, sAnoMes, sCodigo, sDv;
};
TChave LeChave(const QString& sChave);
// The check digit of the first 49 characters (modulo 11, weights 2 to 9 from the right; 0 for 10
// and 11; a letter of the CNPJ worth its code minus 48, as in the CNPJ's own check).
QString DigitoChave(const QString& s49);

// gzip, then Base64; and back (a damaged text raises EZvDFeException).
QByteArray CompactaBase64(const QByteArray& dados);
QByteArray DescompactaBase64(const QByteArray& base64);

// A reply of the API: the HTTP status and what its JSON carries.
struct TErro {
    QString sCodigo, sDescricao, sComplemento;
};
struct TResposta {
    int iStatus = 0;
    QString sChave;      // chaveAcesso
    QString sIdDps;      // idDps
    QByteArray nfseXml;  // nfseXmlGZipB64 / the event's XML, inflated
    QByteArray eventoXml;
    QList<TErro> erros;
    bool bJson = false;  // the body was the API's JSON
    // The refusals, one per line: "E0014 - Descrição"; a reply that is no JSON is told with its status.
    QString Texto() const;
};
TResposta LeResposta(int iStatus, const QByteArray& corpo);

// What a refusal of the DPS's layout (E1235, a schema refusal) is told with: the layout identity
// sent, the calendar row that chose it (its days, environment and source) and how a row of the
// installation's Calendario.csv changes it.
bool RecusaDeLeiaute(const TResposta& r);
QString ExplicaLeiaute(const QString& sLeiaute, const QDate& dia, int iAmbiente);

// What the print and the control list read of an issued note (the NFS-e XML).
struct TNota {
    QString sChave, sNumero, sCodVerif, sDhProc, sLocEmi, sLocPrest, sAmbiente;
    QString sPrestDoc, sPrestNome, sTomaDoc, sTomaNome, sDescricao, sCodTribNac, sSerie, sNumDps;
    QString sTomaNif; // a taker abroad: its country's tax number (or why there is none)
    QString sVServ, sVLiq, sPAliq, sVIss, sVBC;
    QString sVDescIncond, sVDeducao; // of the DPS: the unconditional discount, the deduction
    QString sVCalcDeducao;           // the deduction the emitter computed (vCalcAjusteBCISSQN, before it vCalcDR)
    QString sVTotalRet;              // the withholdings
    QString sVTotNF;                 // the note's total with the IBS/CBS charged on top (vTotNF)
    QString sVerCalc;                // the version of the IBS/CBS calculator (verCalcIBSCBS)
    QString sVIbsTot;
    // IBS/CBS of a 1.01 note (empty without it)
    QString sCst, sClassTrib, sVIbsUf, sVIbsMun, sVCbs, sPIbsUf, sPIbsMun, sPCbs;
    QString sChaveSubstituida;
    QString sTpAmb, sDhEmi, sDCompet; // of the DPS: "2" restricted production (no legal value)
};
TNota LeNota(const QByteArray& nfseXml);

} // namespace zvnfs::Nacional
