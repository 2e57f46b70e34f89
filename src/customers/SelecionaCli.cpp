#include "customers/SelecionaCli.h"

#include "pickers/LocCli.h"
#include "customers/VeiculosCli.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {
void titulos(QSqlQueryModel& modelo, std::initializer_list<const char*> nomes)
{
    int i = 0;
    for (const char* n : nomes)
        modelo.setHeaderData(i++, Qt::Horizontal, QString::fromUtf8(n));
}
} // namespace

bool TSelecionaCli::Filtra(const TFiltro& filtro, QSqlQueryModel& clientes)
{
    // Here an empty active flag counts as inactive, and nobody at or below the counter customer.
    const QString ativos = QStringLiteral("COALESCE(NULLIF(C.CM_ATI_VO, ''), 'False') <> 'False' AND C.CM_COD_CLI > 1");
    const QString colunas = QStringLiteral("SELECT C.CM_RAZ_SOC, C.CM_FAN_TAS, C.CM_CNPJ_CLI, C.CM_TEL1_CLI, C.CM_TC1_CLI, C.CM_COD_CLI ");
    QString sql;
    QVariantList valores;
    if (!filtro.sPlaca.trimmed().isEmpty() || !filtro.sFrota.trimmed().isEmpty()) {
        // One line per matching vehicle; the plate wins when both boxes have text. The vehicles
        // lead the join (the "+ 0" keeps the engine from walking every customer and looking its
        // vehicles up), so a plate is one pass over the vehicles and a key look-up per match.
        const bool placa = !filtro.sPlaca.trimmed().isEmpty();
        sql = colunas + QStringLiteral("FROM TAB_CAD_CLI C JOIN TAB_CTR_CLI_VEC V ON C.CM_COD_CLI = V.CM_COD_CLI + 0 WHERE ") + ativos
              + QStringLiteral(" AND ");
        if (placa) {
            sql += TLocCli::CondicaoContem(QStringLiteral("V.CM_PLC_VEC"), TLocCli::kTamanhoPlaca, filtro.sPlaca, valores);
        } else {
            sql += QStringLiteral("V.CM_FRO_TA LIKE ") + TLocCli::kParametro;
            valores << TLocCli::Padrao(filtro.sFrota, TLocCli::TModo::Tem);
        }
    } else {
        sql = colunas + QStringLiteral("FROM TAB_CAD_CLI C WHERE ") + ativos;
        if (!filtro.sPesq.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND (C.CM_RAZ_SOC LIKE %1 OR C.CM_CNPJ_CLI LIKE %1)").arg(TLocCli::kParametro);
            valores << TLocCli::Padrao(filtro.sPesq, TLocCli::TModo::Tem) << TLocCli::Padrao(filtro.sPesq, TLocCli::TModo::Tem);
        }
    }
    QSqlQuery q(m_p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    TLocCli::Liga(q, valores);
    Executa(q);
    // The model reads the rows lazily, a page at a time as the grid scrolls.
    clientes.setQuery(std::move(q));
    titulos(clientes, {"Razão Social/Nome", "Fantasia/Apelido", "CNPJ/CPF", "Telefone 1", "Celular 1", "CODCLI"});
    if (clientes.rowCount() == 0) {
        m_p.Mensagens().Informacao(QStringLiteral("Nenhum cliente localizado."), QStringLiteral("Informação"));
        return false;
    }
    return true;
}

void TSelecionaCli::Veiculos(int iCodCli, const QString& sPlacaCli, QSqlQueryModel& veiculos)
{
    TVeiculosCli::TFiltro filtro;
    filtro.sPlaca = sPlacaCli;
    TVeiculosCli(m_p).AbreLista(veiculos, iCodCli, TVeiculosCli::TOrdem::Modelo, filtro);
    veiculos.setHeaderData(TVeiculosCli::colAno, Qt::Horizontal, QStringLiteral("Ano"));
}

std::optional<TClienteEscolhido> TSelecionaCli::Escolhe(const QSqlRecord& cliente, const QSqlRecord& veiculo)
{
    if (cliente.isEmpty() || veiculo.isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum veículo selecionado na grade. Necessário selecionar um veículo."), QStringLiteral("Aviso"));
        return std::nullopt;
    }
    const int codCtr = veiculo.value(QStringLiteral("CODCTR")).toInt();
    if (codCtr == 0) {
        // Checked before anything is kept, so a refused choice leaves the current customer as it was.
        m_p.Mensagens().Aviso(QStringLiteral("Selecione um cliente que possua veículo(s)."), QStringLiteral("AVISO"));
        return std::nullopt;
    }
    TClienteEscolhido c;
    c.iCodCli = cliente.value(QStringLiteral("CM_COD_CLI")).toInt();
    c.iCodCtr = codCtr;
    c.sNome = cliente.value(QStringLiteral("CM_RAZ_SOC")).toString();
    c.sDica = QStringLiteral("Veiculo :") + veiculo.value(QStringLiteral("MODELO")).toString() + QStringLiteral("\r\n") + QStringLiteral("Placa :")
              + veiculo.value(QStringLiteral("PLACA")).toString();
    m_p.ClienteAtual.iCodCli = c.iCodCli;
    m_p.ClienteAtual.iCodCtr = c.iCodCtr;
    m_p.ClienteAtual.sNome = c.sNome;
    return c;
}

bool TSelecionaCli::AcessoCadastroCliente()
{
    return TVeiculosCli(m_p).BotaoVisivel(QStringLiteral("btnCadcli"));
}
