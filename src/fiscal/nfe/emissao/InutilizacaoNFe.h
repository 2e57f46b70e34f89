#pragma once
// The voiding of a range of NF-e or NFC-e numbers, as "Inutilizar" of TFrmInutiNFE does it, without
// the window: the checks of what was typed (each told under "Aviso" and stopping there), the
// request to the tax authority in its mode, and the range recorded in TAB_INUT_NFE.
//
// The range is checked and recorded under the numbering's lock (the counter row of the model,
// series and environment that NumeracaoNFe::Gera takes): a station taking a number meanwhile
// waits, and then passes over the range; a number taken before is found by the check, and the
// range is refused. A range holding a number any stored document of that model, series and
// environment carries is refused, whatever the document's status: such a number is in use.
//
// At the authority the range is recorded as a request and committed before it is asked, so that
// no station numbers a note in it whatever becomes of the connection; the authority's answer is
// then written on that row in a unit made again across a dropped connection. A refusal, or a
// request that never left, deletes the row; a request left without an answer (none came, or it
// could not be written) keeps its numbers reserved until the same range is asked again, and the
// authority's "already voided" reply to that repeat (256, 563) is recorded as the voiding. That
// reply holds no protocol: the range is then marked as waiting for it, and the station the
// request names (the one that asked, and keeps the answer in its folder when the database could
// not take it) writes the protocol and the procInutNFe at its next good write. A kept answer is
// dropped only once its range holds its protocol.
// Where the shop's state ended the service (the calendar's rule inutilizacao.encerrada.<uf>),
// nothing is asked nor recorded and the user is told so.
#include <QList>
#include <QString>

// The calendar's rule, one per state (its abbreviation in small letters after the dot), by which a
// state ended its voiding service: from its day no request is made there.
inline const QString kRegraInutilizacaoEncerrada = QStringLiteral("inutilizacao.encerrada.");

class IMensagens;
class TDMPrincipal;
class TFrmNovoModuloNFE;

// What the window's fields hold: the texts as typed.
struct TFaixaInutilizacaoNFe {
    QString sModelo, sSerie, sAno, sNumIni, sNumFim, sJustificativa;
};

// A range as recorded, for the list of voided ranges.
struct TFaixaGravadaNFe {
    qint64 iIni = 0, iFim = 0;
    int iAno = 0;
    QString sJustificativa, sAmbiente, sEnvGov;
    bool bPendente = false; // asked of the authority, its answer not recorded yet
    bool bAguardaProtocolo = false; // voided at the authority, its protocol kept at the station that asked
};

class TInutilizacaoNFe {
public:
    // bNaoEnviaGoverno: the program-only mode (nothing sent); otherwise the authority's.
    TInutilizacaoNFe(TDMPrincipal& principal, IMensagens& mensagens, bool bNaoEnviaGoverno);

    // The emission module: the one that sends in the authority mode, and whose environment is
    // recorded when there is one. Null: none exists (the settings row's environment is recorded).
    TFrmNovoModuloNFE* pModulo = nullptr;

    bool NaoEnviaGoverno() const { return m_bNaoEnviaGoverno; }
    // "S" voided at the authority, "N" only in the program.
    QString EnvGov() const;
    // The window's caption and its label and opening message, by mode.
    QString Titulo() const;
    QString Explicacao() const;
    // "1" production or "2" homologation: the module's choice when there is a module, else the
    // settings row's for the model (CM_TIP_AMB for "55", CM_TIP_AMB_NFCE for "65").
    QString Ambiente(const QString& sModelo) const;

    // The checks, then the voiding and its recording. True once the range is recorded, after
    // "Número alterado com sucesso." or "Inutilização realizada com sucesso."; the series is then
    // rewritten as recorded ("001" is "1") and iCodInut names the row.
    bool Inutiliza(TFaixaInutilizacaoNFe& f);
    int iCodInut = 0;

    // The first number of the range that a stored document of the model, series (compared as
    // numbers) and environment carries; 0 when none does.
    qint64 NumeroUsado(const QString& sModelo, const QString& sSerie, const QString& sAmbiente, qint64 iIni,
                       qint64 iFim) const;

    // The ranges recorded for the model and series (compared as numbers), of every mode and
    // environment, by their first number.
    static QList<TFaixaGravadaNFe> Gravadas(TDMPrincipal& principal, const QString& sModelo, const QString& sSerie);

    // The authority's answers to voidings that this computer kept when the database could not take
    // them in time (RespostasGuardadas): each written to its range's request, then dropped; an
    // answer whose request is gone or was recorded meanwhile is dropped too. The ranges recorded,
    // each told; a database still away leaves them for the next time.
    static int RegistraGuardadas(TDMPrincipal& principal, IMensagens& msg);
    // From now on the kept answers are also recorded just after the first unit of work that
    // commits on the main module's connection, not only at the next start: the database is back.
    static void RegistraGuardadasAoGravar(TDMPrincipal& principal);

private:
    bool confere(TFaixaInutilizacaoNFe& f, qint64& iIni, qint64& iFim);
    void travaNumeracao(const QString& sModelo, const QString& sSerie, const QString& sAmbiente);
    int pedidoPendente(const TFaixaInutilizacaoNFe& f, qint64 iIni, qint64 iFim, const QString& sAmbiente,
                       QString& sConflito) const;
    int registra(const TFaixaInutilizacaoNFe& f, qint64 iIni, qint64 iFim, const QString& sAmbiente);
    void registraResposta(int iCod);
    // The kept answer of the request iCod written to it and dropped; false when none is kept.
    bool registraGuardada(int iCod);
    void desfazPedido(int iCod);

    TDMPrincipal& m_p;
    IMensagens& m_msg;
    bool m_bNaoEnviaGoverno;
};
