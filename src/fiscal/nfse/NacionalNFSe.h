#pragma once
// The national NFS-e standard for the engine's family: the RPS row of TAB_RPS_ZV becomes a DPS
// (its number the RPS's, its series the RPS's digits), signed with the certificate of the
// engine's settings row and sent to the national emitter over mutual TLS; the note comes at once
// and the row goes to "EM" with its number, its key (CM_NUM_PROT) and its XML.
//
// A send whose reply never came leaves the row sent ("EV"): the DPS is then never posted again
// before the emitter is asked by its identifier (GET /dps/{id}); a note found is recorded, and
// only when none was generated does the DPS go again. A refusal ({"erros":[...]}) leaves the row
// prepared and is told code by code in the return box.
//
// Cancellation (event 101101, reason 1 error in the issue, 2 service not rendered, 9 other, with
// its text of at least 15 characters) and substitution (a new RPS of the same order whose DPS
// names the replaced note; the emitter registers the event 105102 with the new note, and the old
// row is cancelled with the key that replaced it in CM_SUBST_POR).
#include "dfe/nfse/NFSeNacional.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDFeSSL;
class TDMPrincipal;
class TFrmModuloNFSe;
struct TConfigNFSeZv;

class TNacionalNFSe {
public:
    TNacionalNFSe(TDMPrincipal& principal, TFrmModuloNFSe& modulo, IJanelasNFSeZv& janelas, IMensagens& msg);
    ~TNacionalNFSe();

    // What Consulta answers for a sent DPS the emitter generated no note from.
    static inline const QString kSemNota = QStringLiteral("SEMNOTA");
    // The DANFSe's QR code and the public consult of a key.
    static QString LinkConsulta(const QString& sChave);

    // The DPS of the RPS row as it goes (unsigned; no number yet gives 0).
    zvnfs::Nacional::TDps Dps(int iCodRps, bool bTomador);
    // The signed DPS: what Envia posts.
    QByteArray DpsAssinado(const zvnfs::Nacional::TDps& d);
    // A DPS's text signed (infDPS, enveloped) with the shop's certificate, its declaration kept.
    QByteArray AssinaDps(const QByteArray& dps);

    // True when the note was recorded; false after the refusal was shown. A send without an
    // answer raises after the row was left sent.
    bool Envia(int iCodRps, bool bTomador);
    // A sent row: its DPS asked by id ("EM" recorded, kSemNota none generated); an issued one:
    // the note asked by its key ("EM"; "CA" when the emitter says it was cancelled). "" when the
    // emitter could not be reached or answered nothing usable (told).
    QString Consulta(int iCodRps);
    // iCodigo 1, 2 or 9. "CA" when cancelled; "ERRO" refused (told); "" not reached.
    QString Cancela(int iCodRps, int iCodigo, const QString& sMotivo);
    // A new RPS for the same order that replaces the issued note of iCodRps (its reason "01".."05",
    // "99" and text), prepared with the old one's values; its key, -1 when there is none to replace.
    int NovoSubstituto(int iCodRps, const QString& sCodMotivo, const QString& sMotivo);

private:
    TDFeSSL& ssl();
    QString base() const;
    bool registra(int iCodRps, const zvnfs::Nacional::TResposta& r, const QString& sTitulo);
    // The refusals in the return box; sSaida, when given, a panel of what to do after them.
    void mostraErros(const QString& sTitulo, const zvnfs::Nacional::TResposta& r, const QString& sSaida = {});
    QString consultaChave(int iCodRps, const QString& sChave);
    // An instant of the station's clock (a row's, the server's) as the shop's fiscal clock shows
    // it, with that clock's offset: what the DPS and the events are dated by.
    QDateTime horaFiscal(const QDateTime& instante);

    TDMPrincipal& m_p;
    TFrmModuloNFSe& m_modulo;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<TDFeSSL> m_ssl;
    // What the services of the last DPS made cannot carry (told before signing); empty when none.
    QString m_recusaServicos;
};
