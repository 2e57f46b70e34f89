#include "orders/ClienteOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QSqlRecord>

namespace {

QVariantMap primeiraLinha(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i), q.value(i));
    }
    return r;
}

// A customer budget's row, whose log lines speak of the budget.
bool orcamento(const QVariantMap& os) { return os.value(QStringLiteral("CM_TIP")).toString().trimmed() == QLatin1String("OC"); }

QString horario(const QDateTime& quando)
{
    const QTime t = quando.time();
    return QStringLiteral("%1; Horario:%2:%3:%4")
        .arg(quando.date().toString(QStringLiteral("dd/MM/yyyy")))
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

// Invoices listed for the order.
const QString kFaturasDaOs = QStringLiteral("SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ?");

} // namespace

TClienteOs::TClienteOs(TDMPrincipal& principal) : m_p(principal) {}

QString TClienteOs::DescricaoVeiculo(const QString& sModelo, const QString& sVersao)
{
    QString versao = sVersao;
    if (versao == QLatin1String("PADRAO"))
        versao.clear();
    versao.remove(QStringLiteral("NAO DEFINIDA"));
    return (sModelo + QLatin1Char(' ') + versao).trimmed();
}

QVariantMap TClienteOs::VisaoVeiculo(int iCodCtr)
{
    return primeiraLinha(m_p.DBAUTO(),
                         QStringLiteral("SELECT COALESCE(MT.CM_MONTADORA, V.CM_MONTADORA, V.CM_FAB_VEC) AS MONTADORA, "
                                        "COALESCE(M.CM_MODELO, V.CM_MODELO) AS MODELO, COALESCE(VS.CM_VERSAO, V.CM_VERSAO) AS VERSAO, "
                                        "COALESCE(CO.CM_COR, V.CM_COR_VEC) AS COR, COALESCE(MO.CM_MOTOR, V.CM_MTR_VEC) AS MOTOR, "
                                        "COALESCE(TR.CM_TRANSMISSAO, V.CM_TRANSMISSAO) AS TRANSMISSAO, "
                                        "COALESCE(CB.CM_COMBUSTIVEL, V.CM_CMB) AS COMBUSTIVEL, V.CM_PLC_VEC AS PLACA, V.CM_ANO_MODELO AS ANO_MODELO, "
                                        "V.CM_CHA_VEC AS CHASSI, V.CM_RENAVAM AS RENAVAM, V.CM_FRO_TA AS FROTA, "
                                        "V.CM_COD_CLI AS CLIENTE, V.CM_COD_CTR AS CHAVE, V.CM_PERSONALIZADO AS PERSONALIZADO "
                                        "FROM TAB_CTR_CLI_VEC V "
                                        "LEFT JOIN TAB_MONTADORA MT ON MT.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
                                        "LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO "
                                        "LEFT JOIN TAB_VERSAO_VEICULO VS ON VS.CM_COD_VERSAO = V.CM_COD_VERSAO "
                                        "LEFT JOIN TAB_CAD_COR CO ON CO.CM_COD_COR = V.CM_COD_COR "
                                        "LEFT JOIN TAB_CAD_MOTOR MO ON MO.CM_COD_MOTOR = V.CM_COD_MOTOR "
                                        "LEFT JOIN TAB_CAD_TRANSMISSAO TR ON TR.CM_COD_TRANSMISSAO = V.CM_COD_TRANSMISSAO "
                                        "LEFT JOIN TAB_CAD_COMBUSTIVEL CB ON CB.CM_COD_COMBUSTIVEL = V.CM_COD_COMBUSTIVEL "
                                        "WHERE V.CM_COD_CTR = ?"),
                         {iCodCtr});
}

QVariantMap TClienteOs::CopiaVeiculo(const QVariantMap& visao)
{
    const QVariant ano = visao.value(QStringLiteral("ANO_MODELO"));
    return {{QStringLiteral("CM_VEC"), DescricaoVeiculo(visao.value(QStringLiteral("MODELO")).toString(),
                                                        visao.value(QStringLiteral("VERSAO")).toString())},
            {QStringLiteral("CM_PLC_VEC"), visao.value(QStringLiteral("PLACA"))},
            {QStringLiteral("CM_COR_VEC"), visao.value(QStringLiteral("COR"))},
            {QStringLiteral("CM_FAB_VEC"), visao.value(QStringLiteral("MONTADORA"))},
            {QStringLiteral("CM_ANO_VEC"), ano.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::number(ano.toInt()))},
            {QStringLiteral("CM_MTR_VEC"), visao.value(QStringLiteral("MOTOR"))},
            {QStringLiteral("CM_CMB_VEC"), visao.value(QStringLiteral("COMBUSTIVEL"))}};
}

namespace {
// The order's seven vehicle columns, plus what else the caller sets, by the order's key.
void gravaVeiculoNaOs(const QSqlDatabase& db, int iCodOs, const QVariantMap& copia, const QString& sMais = {},
                      const QVariantList& mais = {})
{
    const QStringList colunas = {QStringLiteral("CM_VEC"),     QStringLiteral("CM_PLC_VEC"), QStringLiteral("CM_COR_VEC"),
                                 QStringLiteral("CM_FAB_VEC"), QStringLiteral("CM_ANO_VEC"), QStringLiteral("CM_MTR_VEC"),
                                 QStringLiteral("CM_CMB_VEC")};
    QVariantList valores;
    QStringList sets;
    for (const QString& c : colunas) {
        sets << c + QStringLiteral(" = ?");
        valores << copia.value(c);
    }
    valores << mais << iCodOs;
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_CAD_OS SET ") + sets.join(QStringLiteral(", ")) + sMais +
                       QStringLiteral(" WHERE CM_COD_OS = ?"),
                   valores);
}
} // namespace

bool TClienteOs::AtualizaVeiculoNaOs(int iCodOs, int iCodCtr)
{
    const QVariantMap visao = VisaoVeiculo(iCodCtr);
    if (visao.isEmpty())
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    gravaVeiculoNaOs(m_p.DBAUTO(), iCodOs, CopiaVeiculo(visao));
    u.Confirma();
    return true;
}

bool TClienteOs::NomeDiferente(int iCodOs)
{
    const QVariantMap r = primeiraLinha(m_p.DBAUTO(),
                                        QStringLiteral("SELECT C.CM_RAZ_SOC, O.CM_NOM_CLI FROM TAB_CAD_OS O "
                                                       "JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = O.CM_COD_CLI WHERE O.CM_COD_OS = ?"),
                                        {iCodOs});
    return !r.isEmpty() && r.value(QStringLiteral("CM_RAZ_SOC")).toString() != r.value(QStringLiteral("CM_NOM_CLI")).toString();
}

TClienteOs::TNome TClienteOs::AtualizaNome(int iCodOs)
{
    const QVariantMap os = primeiraLinha(m_p.DBAUTO(),
                                         QStringLiteral("SELECT CM_COD_CLI, CM_NOM_CLI, CM_NUM_OS, CM_TIP FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                         {iCodOs});
    if (os.isEmpty() || os.value(QStringLiteral("CM_COD_CLI")).isNull())
        return TNome::Migrada;
    const QVariant nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                        {os.value(QStringLiteral("CM_COD_CLI"))});
    if (!nome.isValid())
        return TNome::ClienteInexistente;
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_NOM_CLI = ? WHERE CM_COD_OS = ?"), {nome, iCodOs});
    u.Confirma();
    Instalacao::AcrescentaLogTxt(LinhaNome(os.value(QStringLiteral("CM_NOM_CLI")).toString(), nome.toString(), m_p.sLogado,
                                           os.value(QStringLiteral("CM_NUM_OS")).toString(), m_p.DataHoraServidor(), orcamento(os)));
    return TNome::Atualizado;
}

TClienteOs::TTransferencia TClienteOs::Transfere(int iCodOs, int iCodCliNovo)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap os = primeiraLinha(db,
                                         QStringLiteral("SELECT CM_COD_CLI, CM_CTR_VEC, CM_PLC_VEC, CM_NUM_OS, CM_TIP FROM TAB_CAD_OS "
                                                        "WHERE CM_COD_OS = ?"),
                                         {iCodOs});
    if (os.isEmpty())
        throw TErroBanco(s("A OS não foi encontrada."));
    const QVariant placa = os.value(QStringLiteral("CM_PLC_VEC"));
    TUnitOfWork u(db);
    const QVariant nome = Sql::Primeiro(db, QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCliNovo});
    if (!nome.isValid())
        throw TErroBanco(s("Cliente não localizado."));
    int ctr = Sql::Primeiro(db,
                            QStringLiteral("SELECT FIRST 1 CM_COD_CTR FROM TAB_CTR_CLI_VEC WHERE CM_COD_CLI = ? AND CM_PLC_VEC = ? "
                                           "ORDER BY CM_COD_CTR"),
                            {iCodCliNovo, placa})
                  .toInt();
    if (ctr <= 0) {
        const QVariant antigo = os.value(QStringLiteral("CM_CTR_VEC"));
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {antigo}).toInt() <= 0)
            return TTransferencia::VeiculoInexistente;
        // The key from the table's generator: two stations transferring at once never collide.
        ctr = m_p.Incrementa(QStringLiteral("TAB_CTR_CLI_VEC"), QStringLiteral("CM_COD_CTR"));
        if (ctr <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        ExecutaComando(db,
                       QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_CMB, CM_MTR_VEC, CM_COR_VEC, "
                                      "CM_MONTADORA, CM_VEC, CM_MODELO, CM_VERSAO, CM_ANO_FAB, CM_RENAVAM, CM_CHA_VEC, "
                                      "CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_COD_COR, CM_COD_MOTOR, CM_COD_COMBUSTIVEL) "
                                      "SELECT ?, ?, CM_PLC_VEC, CM_CMB, CM_MTR_VEC, CM_COR_VEC, CM_MONTADORA, CM_VEC, CM_MODELO, "
                                      "CM_VERSAO, CM_ANO_FAB, CM_RENAVAM, CM_CHA_VEC, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, "
                                      "CM_COD_COR, CM_COD_MOTOR, CM_COD_COMBUSTIVEL FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"),
                       {ctr, iCodCliNovo, antigo});
    }
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CTR_PGT SET CM_COD_CLI = ? WHERE CM_COD_OS = ?"), {iCodCliNovo, iCodOs});
    gravaVeiculoNaOs(db, iCodOs, CopiaVeiculo(VisaoVeiculo(ctr)), QStringLiteral(", CM_CTR_VEC = ?, CM_COD_CLI = ?, CM_NOM_CLI = ?"),
                     {ctr, iCodCliNovo, nome});
    TLancamentosFinanceiros(m_p).PassaFaturasDaOsAoCliente(iCodOs, iCodCliNovo);
    TPagamentosVenda(m_p).PassaFaturasDaOsAoCliente(iCodOs, iCodCliNovo);
    ExecutaComando(db, QStringLiteral("UPDATE TAB_FATURA SET CM_COD_CLI = ? WHERE CM_COD_FATURA IN (") + kFaturasDaOs + QStringLiteral(")"),
                   {iCodCliNovo, iCodOs});
    u.Confirma();
    Instalacao::AcrescentaLogTxt(LinhaTransferencia(os.value(QStringLiteral("CM_COD_CLI")).toInt(), iCodCliNovo, m_p.sLogado,
                                                    os.value(QStringLiteral("CM_NUM_OS")).toString(), m_p.DataHoraServidor(),
                                                    orcamento(os)));
    return TTransferencia::Transferida;
}

QString TClienteOs::LinhaTransferencia(int iCliAntigo, int iCliNovo, const QString& sLogado, const QString& sNumOs,
                                       const QDateTime& quando, bool bOrc)
{
    if (bOrc)
        return s("Transferiu Orçamento de: %1 para:%2 %3;OS nr-%4;").arg(iCliAntigo).arg(iCliNovo).arg(sLogado, sNumOs) + horario(quando);
    return QStringLiteral("Transferiu OS de: %1 para:%2;%3;OS nr-%4;").arg(iCliAntigo).arg(iCliNovo).arg(sLogado, sNumOs) +
           horario(quando);
}

QString TClienteOs::LinhaNome(const QString& sAntigo, const QString& sNovo, const QString& sLogado, const QString& sNumOs,
                              const QDateTime& quando, bool bOrc)
{
    if (bOrc)
        return s("Alterou nome cliente do Orç de: ") + sAntigo + QStringLiteral(" para:") + sNovo + QLatin1Char(' ') + sLogado +
               QStringLiteral(";Orc nr-") + sNumOs + QLatin1Char(';') + horario(quando);
    return QStringLiteral("Alterou nome cliente da OS de: ") + sAntigo + QStringLiteral(" para:") + sNovo + QLatin1Char(' ') +
           sLogado + QStringLiteral(";OS nr-") + sNumOs + QLatin1Char(';') + horario(quando);
}

void TClienteOs::ApagaLinhasVazias(TDMPrincipal& principal, int iCodOs)
{
    TUnitOfWork u(principal.DBAUTO());
    ExecutaComando(principal.DBAUTO(),
                   QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_DES_PEC IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0"),
                   {iCodOs});
    ExecutaComando(principal.DBAUTO(),
                   QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_DES_SOS IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0"),
                   {iCodOs});
    u.Confirma();
}
