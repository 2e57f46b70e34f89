#include "money/Razao.h"

#include "context/DMPrincipal.h"
#include "context/RegrasUnicas.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"

#include <QDate>
#include <QSqlError>
#include <QStringList>
#include <QVariantMap>

const QString TRazao::kReceber = QStringLiteral("RC");
const QString TRazao::kPagar = QStringLiteral("PG");

namespace {
const QString kTabelaRazao = QStringLiteral("TAB_CAD_CTA");
const QString kChaveRazao = QStringLiteral("CM_COD_CTA");

bool tipoValidoRazao(const QVariant& tipo)
{
    const QString t = tipo.toString().trimmed();
    return t == TRazao::kReceber || t == TRazao::kPagar;
}

// What a change of columns is refused for; empty when it is taken.
QString recusaColunasRazao(const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada) || colunas.Tem(kChaveRazao) || colunas.Tem(QStringLiteral("CHAVE")))
        return s("Coluna inválida na conta: ") + (colunas.Tem(kChaveRazao) ? kChaveRazao : sRecusada);
    if (colunas.Tem(QStringLiteral("CM_TIP_CTA")) && !tipoValidoRazao(colunas.Campo(QStringLiteral("CM_TIP_CTA"))))
        return s("A conta não é a pagar (PG) nem a receber (RC); nada foi gravado.");
    return {};
}

// What a new row is refused for; empty when it is taken.
QString recusaLinhaRazao(const TLinhaDinheiro& linha)
{
    if (QString r = recusaColunasRazao(linha); !r.isEmpty())
        return r;
    if (!linha.Tem(QStringLiteral("CM_TIP_CTA")))
        return s("A conta não é a pagar (PG) nem a receber (RC); nada foi gravado.");
    if (linha.Campo(QStringLiteral("CM_VAL_REAL")).isNull() && linha.Campo(QStringLiteral("CM_VAL_LAN")).isNull())
        return s("A conta não tem valor; nada foi gravado.");
    return {};
}
} // namespace

TLinhaDinheiro TRazao::LinhaCaixa(const QDate& data, const QString& sRefRen, const QString& sObs, const QString& sTipo,
                                  TCentavos valor, int iCodBco)
{
    return {{QStringLiteral("CM_DES_CRI"), QStringLiteral("CAIXA")},
            {QStringLiteral("CM_DAT_VEN"), data},
            {QStringLiteral("CM_DAT_LAN"), data},
            {QStringLiteral("CM_JUR_OS"), 0},
            {QStringLiteral("CM_DES_CNT"), 0},
            {QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO")},
            {QStringLiteral("CM_REF_REN"), sRefRen},
            {QStringLiteral("CM_OBS"), sObs},
            {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
            {QStringLiteral("CM_TIP_CTA"), sTipo},
            {QStringLiteral("CM_VAL_LAN"), valor.ParaColuna()},
            {QStringLiteral("CM_COD_BCO"), iCodBco},
            {QStringLiteral("CM_MOV_INT"), QStringLiteral("S")}};
}

int TRazao::Insere(const TLinhaDinheiro& linha, const QString& sSemChave)
{
    if (const QString sRecusa = recusaLinhaRazao(linha); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
    QVariantMap valores;
    const QString sql = linha.Insercao(kTabelaRazao, kChaveRazao, valores);
    QString erro;
    const int iCodCta = m_p.InsereIncrementa(kTabelaRazao, kChaveRazao, sql, valores, &erro);
    if (iCodCta < 1)
        throw TErroBanco(!erro.isEmpty() ? erro
                         : !sSemChave.isEmpty() ? sSemChave
                                                : s("Não foi possível salvar o registro. Tente novamente."));
    return iCodCta;
}

int TRazao::InsereIncrementa(const TLinhaDinheiro& linha, QString* sErro, QSqlError* recusa)
{
    if (const QString sRecusa = recusaLinhaRazao(linha); !sRecusa.isEmpty()) {
        if (sErro)
            *sErro = sRecusa;
        return -1;
    }
    QVariantMap valores;
    const QString sql = linha.Insercao(kTabelaRazao, kChaveRazao, valores);
    return RegrasUnicas::InsereIncrementa(m_p, kTabelaRazao, kChaveRazao, sql, valores, sErro, recusa);
}

int TRazao::Altera(int iCodCta, const TLinhaDinheiro& colunas)
{
    if (const QString sRecusa = recusaColunasRazao(colunas); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
    QVariantList valores;
    const QString sql = colunas.Atualizacao(kTabelaRazao, QStringLiteral("CM_COD_CTA = ?"), valores);
    return ExecutaComando(m_p.DBAUTO(), sql, valores << iCodCta);
}

int TRazao::AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (!TLinhaDinheiro{{sColuna, valor}}.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida na conta: ") + sRecusada);
    if (const QString sRecusa = recusaColunasRazao(colunas); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
    QVariantList valores;
    const QString sql = colunas.Atualizacao(kTabelaRazao, sColuna + QStringLiteral(" = ?"), valores);
    return ExecutaComando(m_p.DBAUTO(), sql, valores << valor);
}

int TRazao::AlteraValorLancado(int iCodCta, TCentavos valor)
{
    if (valor.Negativo())
        throw TErroBanco(s("O valor pago da conta não pode ser negativo; nada foi gravado."));
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CTA SET CM_VAL_LAN = ? WHERE CM_COD_CTA = ?"),
                          {valor.ParaColuna(), iCodCta});
}

int TRazao::InsereChequeRepassado(int iCodChq, const QVariant& iCodFor, const QString& sDestino, TCentavos valor,
                                  const QDate& data, const QString& sObs, const QString& sSemChave)
{
    if (iCodChq < 1)
        throw TErroBanco(s("O cheque repassado não foi informado; nada foi gravado."));
    if (valor.Negativo())
        throw TErroBanco(s("O valor do cheque repassado não pode ser negativo; nada foi gravado."));
    TLinhaDinheiro l{{QStringLiteral("CM_COD_CHQ"), iCodChq},
                     {QStringLiteral("CM_COD_FOR"), iCodFor},
                     {QStringLiteral("CM_COD_BCO"), 1},
                     {QStringLiteral("CM_DES_CRI"), QStringLiteral("CHEQUES RECEBIDOS")}};
    l.Valor(QStringLiteral("CM_VAL_REAL"), valor).Valor(QStringLiteral("CM_VAL_LAN"), valor);
    l.Define(QStringLiteral("CM_DAT_VEN"), data)
        .Define(QStringLiteral("CM_DAT_LAN"), data)
        .Define(QStringLiteral("CM_JUR_OS"), 0)
        .Define(QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO"))
        .Define(QStringLiteral("CM_REF_REN"), QStringLiteral("ENVIADOS PARA FORNECEDOR"))
        .Define(QStringLiteral("CM_FOR_NEC"), sDestino.left(kTamFornecedor))
        .Define(QStringLiteral("CM_OBS"), sObs)
        .Define(QStringLiteral("CM_TIP_CTA"), kPagar);
    return Insere(l, sSemChave);
}

void TRazao::ApagaDoCheque(int iCodChq)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_CTA WHERE CM_COD_CHQ = ?"), {iCodChq});
}

void TRazao::ApagaDoPagamento(int iCodPgt)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_CTA WHERE CM_COD_PGT = ?"), {iCodPgt});
}

void TRazao::ApagaDosMovimentosDoPagamento(int iCodPgt)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("DELETE FROM TAB_CAD_CTA WHERE CM_COD_MOV_CXA IN (SELECT CM_COD_MOV_CXA FROM "
                                  "TAB_MOVIMENTO_CAIXA WHERE CM_COD_PGT = ?)"),
                   {iCodPgt});
}

int TRazao::AlteraFornecedorDaEntrada(int iCodNf, const QString& sForNec, int iCodFor, const QString& sNrNf)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_CAD_CTA SET CM_FOR_NEC = ?, CM_COD_FOR = ?, CM_NUM_NF = ? WHERE CM_COD_NF = ?"),
                          {sForNec.left(kTamFornecedor), iCodFor > 0 ? QVariant(iCodFor) : QVariant(), sNrNf, iCodNf});
}

int TRazao::ApagaDaEntrada(int iCodNf)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_CTA WHERE CM_COD_NF = ?"), {iCodNf});
}

int TRazao::PassaAoFornecedor(int iCodOrigem, int iCodDestino, const QString& sNome)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CTA SET CM_COD_FOR = ?, CM_FOR_NEC = ? WHERE CM_COD_FOR = ?"),
                          {iCodDestino, sNome.left(kTamFornecedor), iCodOrigem});
}
