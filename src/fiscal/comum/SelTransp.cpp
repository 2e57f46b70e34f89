#include "fiscal/comum/SelTransp.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/ModeloConsulta.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

TSelTransp::TSelTransp(TDMPrincipal& principal) : m_p(principal), m_modelo(std::make_unique<TModeloConsulta>())
{
}

TSelTransp::~TSelTransp() = default;

void TSelTransp::Pesquisa(const QString& sRazao, const QString& sUF, const QString& sMunicipio)
{
    // POSITION finds the text as it stands: its "%" and "_" are no patterns, and letter case counts.
    QStringList condicoes;
    QVariantList valores;
    const struct {
        QString texto;
        const char* coluna;
    } filtros[] = {{sRazao.trimmed(), "CM_RAZ_SOC"}, {sUF.trimmed(), "CM_UF"}, {sMunicipio.trimmed(), "CM_CID"}};
    for (const auto& f : filtros)
        if (!f.texto.isEmpty()) {
            condicoes << QStringLiteral("POSITION(CAST(? AS VARCHAR(150)) IN COALESCE(%1, '')) > 0").arg(QString::fromLatin1(f.coluna));
            valores << f.texto;
        }
    QString sql = QStringLiteral("SELECT CM_RAZ_SOC, CM_UF, CM_CID, CM_TEL1, CM_TEL2, CM_RADIO, CM_COD_TRANSP FROM TAB_CAD_TRANSP");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY CM_RAZ_SOC, CM_COD_TRANSP");
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    m_modelo->setQuery(std::move(q));
    const char* const titulos[] = {"Razão social", "UF", "Cidade/Município", "Telefone 1", "Telefone 2", "Rádio"};
    for (int i = 0; i < ColCodigo; ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, s(titulos[i]));
}

int TSelTransp::Linhas() const
{
    return m_modelo->rowCount();
}

int TSelTransp::Codigo(int linha) const
{
    return m_modelo->index(linha, ColCodigo).data().toInt();
}

bool TSelTransp::Seleciona(int linha)
{
    if (linha < 0 || linha >= Linhas()) {
        m_p.Mensagens().Aviso(s("Nenhuma transportadora na grade para ser selecionada."), QStringLiteral("Aviso"));
        return false;
    }
    m_escolha = Codigo(linha);
    return true;
}
