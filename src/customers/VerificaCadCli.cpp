#include "customers/VerificaCadCli.h"

#include "pickers/LocCli.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariantList>

namespace {
// The active customers above the counter one, each with its first vehicle's plate.
const QString kAtivosComPlaca = QStringLiteral(
    "SELECT C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_CNPJ_CLI, (SELECT FIRST 1 V.CM_PLC_VEC FROM TAB_CTR_CLI_VEC V "
    "WHERE V.CM_COD_CLI = C.CM_COD_CLI ORDER BY V.CM_COD_CTR) CM_PLC_VEC FROM TAB_CAD_CLI C "
    "WHERE C.CM_COD_CLI > 1 AND (C.CM_ATI_VO = 'True' OR C.CM_ATI_VO IS NULL)");
} // namespace

void TVerificaCadCli::lista(QSqlQueryModel& modelo, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(m_p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    TLocCli::Liga(q, valores);
    Executa(q);
    modelo.setQuery(std::move(q));
    const char* titulos[] = {"Código", "Cliente", "CNPJ/CPF", "Placa"};
    for (int i = 0; i < 4; ++i)
        modelo.setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
}

int TVerificaCadCli::conta(const QString& sql, const QString& valor)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(sql);
    TLocCli::Liga(q, {valor});
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

void TVerificaCadCli::PesquisaNome(const QString& sNome, bool bComecaCom, QSqlQueryModel& modelo)
{
    QString sql = kAtivosComPlaca;
    QVariantList valores;
    const QString nome = sNome.trimmed().toUpper();
    if (!nome.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(C.CM_RAZ_SOC) LIKE ") + TLocCli::kParametro;
        valores << (bComecaCom ? nome + QStringLiteral("%") : QStringLiteral("%") + nome + QStringLiteral("%"));
    }
    lista(modelo, sql + QStringLiteral(" ORDER BY C.CM_RAZ_SOC"), valores);
}

TVerificaCadCli::TSituacao TVerificaCadCli::ConfereCPF(const QString& sCPF, QSqlQueryModel& modelo)
{
    // A blank box checks nothing: every customer without a document would count as taken.
    if (sCPF.trimmed().isEmpty()) {
        modelo.clear();
        return TSituacao::Nenhuma;
    }
    // Exactly as typed and as stored: no mask or punctuation is removed.
    if (conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_COD_CLI > 1 AND CM_CNPJ_CLI = ") + TLocCli::kParametro, sCPF) == 0) {
        modelo.clear();
        return TSituacao::Livre;
    }
    lista(modelo,
          kAtivosComPlaca + QStringLiteral(" AND C.CM_CNPJ_CLI = ") + TLocCli::kParametro
              + QStringLiteral(" ORDER BY C.CM_RAZ_SOC"),
          {sCPF});
    return TSituacao::Cadastrado;
}

TVerificaCadCli::TSituacao TVerificaCadCli::ConferePlaca(const QString& sPlaca, QSqlQueryModel& modelo)
{
    const QString placa = sPlaca.toUpper();
    if (placa.trimmed().isEmpty()) {
        modelo.clear();
        return TSituacao::Nenhuma;
    }
    if (conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_PLC_VEC = ") + TLocCli::kParametro, placa) == 0) {
        modelo.clear();
        return TSituacao::Livre;
    }
    lista(modelo,
          QStringLiteral("SELECT DISTINCT C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_CNPJ_CLI, V.CM_PLC_VEC FROM TAB_CAD_CLI C "
            "JOIN TAB_CTR_CLI_VEC V ON V.CM_COD_CLI = C.CM_COD_CLI WHERE C.CM_COD_CLI > 1 AND V.CM_PLC_VEC = ")
              + TLocCli::kParametro + QStringLiteral(" ORDER BY C.CM_RAZ_SOC"),
          {placa});
    return TSituacao::Cadastrado;
}

std::optional<TVerificacaoCadCli> TVerificaCadCli::AbreSelecionado(int iCodCli)
{
    if (iCodCli <= 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum cliente selecionado."), QStringLiteral("Aviso"));
        return std::nullopt;
    }
    TVerificacaoCadCli v;
    v.iCodCli = iCodCli;
    return v;
}

TVerificacaoCadCli TVerificaCadCli::CadastraNovo(const QString& sNome, const QString& sCPF)
{
    TVerificacaoCadCli v;
    v.sNome = sNome.toUpper();
    v.sCNPJ = sCPF;
    return v;
}
