#pragma once
// An RPS row's state moved by a conditional update, for every NFS-e family: the row changes only
// from the state (or states) named, so of two stations, or two clicks, that move it at once only
// one does; the count of rows changed tells which. The other columns the change writes go in the
// same statement.
#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <functional>

// A family's RPS table: its key and the column of its state.
struct TTabelaRpsNFSe {
    QString sTabela;
    QString sChave;
    QString sColuna = QStringLiteral("CM_SITU_RPS");
};

// The families' tables.
namespace TabelasRpsNFSe {
inline const TTabelaRpsNFSe kZv{QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV")};
inline const TTabelaRpsNFSe kBetha{QStringLiteral("TAB_RPS_BETHA"), QStringLiteral("CM_COD_RPS_BETHA")};
inline const TTabelaRpsNFSe kSalvador{QStringLiteral("TAB_RPS_SALVADOR"), QStringLiteral("CM_COD_RPS_SALVADOR")};
inline const TTabelaRpsNFSe kAcessor{QStringLiteral("TAB_RPS_ACESSOR"), QStringLiteral("CM_COD_RPS_ACESSOR")};
inline const TTabelaRpsNFSe kIpm{QStringLiteral("TAB_RPS_IPM"), QStringLiteral("CM_COD_RPS_IPM")};
inline const TTabelaRpsNFSe kSigCorp{QStringLiteral("TAB_RPS_SIGCORP"), QStringLiteral("CM_COD_RPS_SIGCORP"), QStringLiteral("CM_STA_TUS")};
inline const TTabelaRpsNFSe kFgMaiss{QStringLiteral("TAB_RPS_FGMAISS"), QStringLiteral("CM_COD_RPS_FGMAISS"), QStringLiteral("CM_STA_TUS")};
inline const TTabelaRpsNFSe kSiappa{QStringLiteral("TAB_RPS_SIAPPA"), QStringLiteral("CM_COD_RPS_SIAPPA")};
inline const TTabelaRpsNFSe kSaoPaulo{QStringLiteral("TAB_CAD_NFSE"), QStringLiteral("CM_COD_RPS_NFSE"), QStringLiteral("CM_STA_TUS")};
} // namespace TabelasRpsNFSe

// One change: from de to sPara (an empty sPara leaves the state as it is: an edit of the row
// made only while it is still in de).
struct TMudancaRpsNFSe {
    QStringList de = {}; // the states the row may be in; none: any
    QString sPara = {};
    QStringList colunas = {};  // the other columns written: "CM_XML_ENV = ?", "CM_NUM_PROT = NULL"
    QVariantList valores = {}; // the values of their marks, in order
    QString sCondicao = {};    // more of the row's condition: "CM_NUM_PROT IS NULL"
    QVariantList valoresCondicao = {};
};

namespace MudancaRpsNFSe {

inline const QString kJaEnviado =
    QStringLiteral("Esse RPS já foi enviado por outra estação. Consulte a situação antes de enviá-lo novamente.");
inline const QString kAlteradoEmOutra = QStringLiteral("Esse RPS foi enviado ou alterado em outra estação. Os dados serão lidos novamente.");

// The rows moved (0: the row was not in a state of de), in the caller's unit of work.
inline int Muda(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const TMudancaRpsNFSe& m)
{
    QStringList sets;
    QVariantList v;
    if (!m.sPara.isEmpty()) {
        sets << t.sColuna + QStringLiteral(" = ?");
        v << m.sPara;
    }
    sets << m.colunas;
    v << m.valores << chave;
    QString onde = t.sChave + QStringLiteral(" = ?");
    if (m.de.size() == 1)
        onde += QStringLiteral(" AND ") + t.sColuna + QStringLiteral(" = ?");
    else if (!m.de.isEmpty()) {
        QStringList marcas;
        for (qsizetype i = 0; i < m.de.size(); ++i)
            marcas << QStringLiteral("?");
        onde += QStringLiteral(" AND ") + t.sColuna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    for (const QString& d : m.de)
        v << d;
    if (!m.sCondicao.isEmpty()) {
        onde += QStringLiteral(" AND ") + m.sCondicao;
        v << m.valoresCondicao;
    }
    return ExecutaComando(db, QStringLiteral("UPDATE ") + t.sTabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + onde,
                          v);
}

// The columns named written from the row's values, the state kept, while the row is in de.
template <class Nomes>
TMudancaRpsNFSe Edicao(const QStringList& de, const Nomes& colunas, const QVariantMap& linha)
{
    TMudancaRpsNFSe m{de};
    for (const auto& c : colunas) {
        const QString nome(c);
        m.colunas << nome + QStringLiteral(" = ?");
        m.valores << linha.value(nome);
    }
    return m;
}

// The same in a unit of work of its own, committed; true when the row moved.
inline bool Grava(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const TMudancaRpsNFSe& m)
{
    TUnitOfWork u(db);
    const int n = Muda(db, t, chave, m);
    u.Confirma();
    return n == 1;
}

// The row taken (for a send, a cancel): as Grava; when another station moved it first, antes()
// (the progress box closed), then the notice sRecusa, and false.
inline bool Toma(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const TMudancaRpsNFSe& m, IMensagens& msg,
                 const QString& sRecusa = kJaEnviado, const std::function<void()>& antes = {})
{
    if (Grava(db, t, chave, m))
        return true;
    if (antes)
        antes();
    msg.Aviso(sRecusa, kAviso);
    return false;
}

} // namespace MudancaRpsNFSe
