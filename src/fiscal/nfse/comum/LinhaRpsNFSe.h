#pragma once
// An RPS row of a family edited as a copy, the frame every family's preparation stands on: read
// whole by its key, changed in memory, written only by a save, which inserts a new row (its key
// from the table's generator) or changes only the columns the window edits, and those only while
// the row is in a state the family lets be edited, in one statement with that condition: a row
// another station sent or issued meanwhile keeps what it went with, and the copy is read again.
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QDate>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

// What a family's save writes.
struct TGravacaoRpsNFSe {
    QStringList novas;     // the columns a new row takes besides the editable ones (its state, its order)
    QStringList editaveis; // the columns the window edits
    // The states an existing row may be edited in (empty: none named), and more of its condition.
    QStringList de;
    QString sCondicao;
    QVariantList valoresCondicao;
    QString sRecusa = MudancaRpsNFSe::kAlteradoEmOutra; // the notice of a refused edit of a row not sent
    bool bMotivoInsercao = false; // the engine's reason after the notice of a failed insert
};

class TLinhaRpsNFSe {
public:
    TLinhaRpsNFSe(TDMPrincipal& principal, const TTabelaRpsNFSe& tabela, IMensagens* mensagens);
    virtual ~TLinhaRpsNFSe() = default;
    TLinhaRpsNFSe(const TLinhaRpsNFSe&) = delete;
    TLinhaRpsNFSe& operator=(const TLinhaRpsNFSe&) = delete;

    // The row read, no change pending; false when there is none.
    bool Carrega(int iCodRps);
    int CodRps() const { return m_iCodRps; }
    QVariant Campo(const QString& c) const { return m_rps.value(c); }
    QString Texto(const QString& c) const { return m_rps.value(c).toString(); }
    // A field of the row; the rate or the base typed in recomputes the ISS at that rate.
    void Altera(const QString& c, const QVariant& v);
    bool Editando() const { return m_bEditando; }
    // "PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO" for the row's state.
    QString Situacao() const;

protected:
    // The save: true when written (or nothing was pending); false after its notice, the copy
    // read again when another station changed the row.
    bool grava(const TGravacaoRpsNFSe& g);
    // The save of the ABRASF families' preparations: the description at most 150 characters, a
    // new row with its state, order and taker, an existing one only while still prepared (a row
    // another station sent meanwhile keeps what it was sent with).
    bool gravaPreparadoAbrasf(const QStringList& editaveis, bool bMotivoInsercao);
    // After every read of the row (the family's own fields taken from it).
    virtual void carregada() {}
    // The ABRASF families' values, in cents: each retention at the settings' rate of the services
    // value, the base (the services value, or less the deductions and the unconditional discount),
    // the ISS at the RPS's rate (the settings' one unless typed over), and the net value, which only the retained ISS, the other
    // retentions and the discounts lower, never the ISS itself nor the deductions.
    void calculaValores(const QVariantMap& cfg, bool bBaseServicos);
    // Checked before an RPS is numbered and sent, true after its notice: the RPS of an order
    // cancelled since it was prepared does not go (its note would outlive the order), nor one that
    // still withholds PIS or COFINS (made before their extinction, or typed in) on a day from it.
    bool recusaDoEnvio();
    // The day the RPS's withholdings follow: the day it was numbered (today until then). A family
    // whose note is dated at its send follows the send's day.
    virtual QDate diaDoRps() const;

    TDMPrincipal& m_p;
    IMensagens& m_msg;
    const TTabelaRpsNFSe& m_tabela;
    int m_iCodRps = -1;
    QVariantMap m_rps;
    bool m_bEditando = false;
};
