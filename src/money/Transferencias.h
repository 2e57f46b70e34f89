#pragma once
// The one writer of the transfers between accounts (TAB_TRANSF; -1 stands for the side of a cash
// register): the transfers screen's, the cash desk's supplies, bleeds and change supplies, and the
// migration's. Its key comes from the transfers' generator (a duplicate key takes another). The
// columns are the caller's; amounts go in as TCentavos.
//
// Everything runs in the caller's unit of work. A row it refuses, or a refused statement, throws
// TErroBanco before anything is written.
#include "money/Linha.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class QDate;
class TDMPrincipal;

class TTransferencias {
public:
    explicit TTransferencias(TDMPrincipal& principal) : m_p(principal) {}

    // A new transfer of these columns; its key. A row without its kind (CM_TIP_TRANSF), without an
    // amount (CM_VAL_TRANSF) or with a negative one, with a key of its own or with a column name
    // that is not a plain identifier is refused before anything is written.
    int Insere(const TLinhaDinheiro& linha);
    // These columns of transfer iCodTransf (the same refusals, the kind and amount only when
    // given); the rows changed (0: removed meanwhile).
    int Altera(int iCodTransf, const TLinhaDinheiro& colunas);
    // These columns of every transfer whose sColuna holds `valor` (an account's uses moved to
    // another); the rows changed.
    int AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas);
    // The amount of transfer iCodTransf; a negative one is refused. The rows changed.
    int AlteraValor(int iCodTransf, TCentavos valor);
    // Holds transfer iCodTransf for the caller's unit of work (a save of another station waits);
    // false when there is no such row.
    bool Prende(int iCodTransf);
    // Removes transfer iCodTransf; the rows removed.
    int Apaga(int iCodTransf);
    // The transfers of kind sTipo the closing of register iCodCxa's day iCodDiaCxa booked.
    int ApagaDoFechamento(int iCodCxa, int iCodDiaCxa, const QString& sTipo);
    // The transfers of kind sTipo of invoice iCodFatura (its change supplies).
    int ApagaDaFatura(int iCodFatura, const QString& sTipo);

    // The transfers of a migration step, on the step's connection: one prepared statement for the
    // run, the keys drawn by the insert from generator sGerador. Throws TErroBanco when refused.
    class TLote {
    public:
        TLote(const QSqlDatabase& db, const QString& sGerador);
        // A transfer between account iCodBco and register iCodCxa's day iCodDiaCxa (towards the
        // register when bParaCaixa) dated `dia`, of no invoice and no fee; a negative amount or no
        // kind is refused.
        void Grava(int iCodBco, int iCodCxa, int iCodDiaCxa, TCentavos valor, bool bParaCaixa, bool bFechamento,
                   const QString& sTipo, const QString& sHistorico, const QDate& dia);

    private:
        QSqlQuery m_insere;
    };

private:
    TDMPrincipal& m_p;
};
