/*
 * Writes, changes, holds and deletes the rows of TAB_TRANSF. Insere, Altera and AlteraOnde first
 * ask the refusal functions for a text, throw it as TErroBanco when there is one, and otherwise
 * let the row object build the SQL and hand back the values to bind. The holds and deletes are
 * fixed statements whose result is the row count. TLote goes round the row object with one
 * prepared statement, so it repeats the amount and kind checks itself.
 */
#include "money/Transferencias.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"

#include <QDate>
#include <QSqlError>
#include <QStringList>
#include <QVariantMap>

namespace {
const QString kTabelaTransferencias = QStringLiteral("TAB_TRANSF");
const QString kChaveTransferencias = QStringLiteral("CM_COD_TRANSF");

// What a change of columns is refused for; empty when it is taken.
QString recusaColunasTransferencias(const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    // The key cannot be among the columns: Insere takes it from the generator and Altera uses it
    // to find the row. An empty set is refused too, as there would be nothing to write.
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada) || colunas.Tem(kChaveTransferencias)
        || colunas.Tem(QStringLiteral("CHAVE")))
        return s("Coluna inválida na transferência: ") + (colunas.Tem(kChaveTransferencias) ? kChaveTransferencias : sRecusada);
    // Checked only when given, so a change of other columns passes without naming the kind; spaces
    // alone count as no kind.
    if (colunas.Tem(QStringLiteral("CM_TIP_TRANSF")) && colunas.Campo(QStringLiteral("CM_TIP_TRANSF")).toString().trimmed().isEmpty())
        return s("A transferência não tem tipo; nada foi gravado.");
    if (colunas.Tem(QStringLiteral("CM_VAL_TRANSF"))) {
        const QVariant v = colunas.Campo(QStringLiteral("CM_VAL_TRANSF"));
        // Null is tested before the conversion, so a missing amount gets its own notice. Zero
        // passes; -0.01 is refused below.
        if (v.isNull())
            return s("A transferência não tem valor; nada foi gravado.");
        if (TCentavos::DeColuna(v).Negativo())
            return s("O valor da transferência não pode ser negativo; nada foi gravado.");
    }
    return {};
}

QString recusaLinhaTransferencias(const TLinhaDinheiro& linha)
{
    // The shared checks look only at columns that are present; a new row must also have both. A
    // row with just CM_VAL_TRANSF = 10.00 passes here and is refused next for its missing kind.
    if (QString r = recusaColunasTransferencias(linha); !r.isEmpty())
        return r;
    if (!linha.Tem(QStringLiteral("CM_TIP_TRANSF")))
        return s("A transferência não tem tipo; nada foi gravado.");
    if (!linha.Tem(QStringLiteral("CM_VAL_TRANSF")))
        return s("A transferência não tem valor; nada foi gravado.");
    return {};
}
} // namespace

int TTransferencias::Insere(const TLinhaDinheiro& linha)
{
    if (const QString sRecusa = recusaLinhaTransferencias(linha); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
    QVariantMap valores;
    const QString sql = linha.Insercao(kTabelaTransferencias, kChaveTransferencias, valores);
    QString erro;
    const int iCod = m_p.InsereIncrementa(kTabelaTransferencias, kChaveTransferencias, sql, valores, &erro);
    // A key below 1 means the insert failed; the engine's text is preferred, and the general
    // notice is used when there is none.
    if (iCod < 1)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
    return iCod;
}

int TTransferencias::Altera(int iCodTransf, const TLinhaDinheiro& colunas)
{
    if (const QString sRecusa = recusaColunasTransferencias(colunas); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
    QVariantList valores;
    // The key's placeholder stands in the WHERE, after those of the SET, so iCodTransf must be
    // appended last: two columns make three values.
    const QString sql = colunas.Atualizacao(kTabelaTransferencias, QStringLiteral("CM_COD_TRANSF = ?"), valores);
    return ExecutaComando(m_p.DBAUTO(), sql, valores << iCodTransf);
}

int TTransferencias::AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    // The column name is joined into the SQL text, where it cannot be bound, so it is wrapped in a
    // one-column row just to pass the identifier check.
    if (!TLinhaDinheiro{{sColuna, valor}}.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida na transferência: ") + sRecusada);
    if (const QString sRecusa = recusaColunasTransferencias(colunas); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
    QVariantList valores;
    const QString sql = colunas.Atualizacao(kTabelaTransferencias, sColuna + QStringLiteral(" = ?"), valores);
    return ExecutaComando(m_p.DBAUTO(), sql, valores << valor);
}

int TTransferencias::AlteraValor(int iCodTransf, TCentavos valor)
{
    // Goes through Altera so that the refusal of a negative amount applies here too.
    return Altera(iCodTransf, TLinhaDinheiro().Valor(QStringLiteral("CM_VAL_TRANSF"), valor));
}

bool TTransferencias::Prende(int iCodTransf)
{
    // The column is set to itself: nothing changes, but the row stays held until the unit of work
    // ends. A count of 0 means the transfer is gone.
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_TRANSF SET CM_TEM_TAXA = CM_TEM_TAXA WHERE CM_COD_TRANSF = ?"),
                          {iCodTransf})
           >= 1;
}

int TTransferencias::Apaga(int iCodTransf)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"), {iCodTransf});
}

int TTransferencias::ApagaDoFechamento(int iCodCxa, int iCodDiaCxa, const QString& sTipo)
{
    // Transfers of the same register, day and kind booked outside the closing carry 'N' in
    // CM_FECHAMENTO_CXA and stay.
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_TRANSF WHERE CM_COD_CXA = ? AND CM_COD_DIA_CXA = ? AND CM_TIP_TRANSF = ? "
                                         "AND CM_FECHAMENTO_CXA = 'S'"),
                          {iCodCxa, iCodDiaCxa, sTipo});
}

int TTransferencias::ApagaDaFatura(int iCodFatura, const QString& sTipo)
{
    // Rows written by TLote carry -1 as their invoice, so a positive invoice key does not reach
    // them.
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_TRANSF WHERE CM_COD_FATURA = ? AND CM_TIP_TRANSF = ?"),
                          {iCodFatura, sTipo});
}

TTransferencias::TLote::TLote(const QSqlDatabase& db, const QString& sGerador) : m_insere(db)
{
    QString sRecusada;
    // The generator's name also goes into the SQL text, so it passes the same identifier check,
    // with 0 as a dummy value.
    if (!TLinhaDinheiro{{sGerador, 0}}.NomesValidos(&sRecusada))
        throw TErroBanco(s("Gerador inválido das transferências: ") + sRecusada);
    // Eleven values are left to bind; the invoice (-1) and the fee columns ('N', 0, -1) are the
    // same for the whole run.
    if (!m_insere.prepare(QStringLiteral("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_DAT_CAD, CM_DAT_DEBITO, CM_DAT_CRED, "
                                         "CM_COD_CXA, CM_COD_DIA_CXA, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_FECHAMENTO_CXA, CM_TIP_TRANSF, "
                                         "CM_COD_FATURA, CM_TEM_TAXA, CM_VAL_TAXA, CM_COD_CONTA_TAXA, CM_HISTORICO) VALUES (GEN_ID(%1, 1), "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1, 'N', 0, -1, ?)")
                              .arg(sGerador)))
        throw TErroBanco(m_insere.lastError());
}

void TTransferencias::TLote::Grava(int iCodBco, int iCodCxa, int iCodDiaCxa, TCentavos valor, bool bParaCaixa, bool bFechamento,
                                   const QString& sTipo, const QString& sHistorico, const QDate& dia)
{
    if (valor.Negativo())
        throw TErroBanco(s("O valor da transferência não pode ser negativo; nada foi gravado."));
    if (sTipo.trimmed().isEmpty())
        throw TErroBanco(s("A transferência não tem tipo; nada foi gravado."));
    // The order must follow the placeholders of the prepared INSERT. The three dates are the same
    // day. With account 7, towards the register gives origin 7 and destination -1; the other way
    // gives -1 and 7.
    const QVariantList v{valor.ParaColuna(), dia, dia, dia, iCodCxa, iCodDiaCxa, bParaCaixa ? iCodBco : -1, bParaCaixa ? -1 : iCodBco,
                         bFechamento ? QStringLiteral("S") : QStringLiteral("N"), sTipo, sHistorico};
    // All eleven positions are bound again on each call, so no value of the previous transfer
    // remains in the reused statement.
    for (int i = 0; i < v.size(); ++i)
        m_insere.bindValue(i, v.at(i));
    Executa(m_insere);
}
