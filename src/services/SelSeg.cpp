#include "services/SelSeg.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
constexpr int kTelaSeguradoras = 73;
} // namespace

TSelSeg::TSelSeg(TDMPrincipal& principal) : m_p(principal), m_modelo(std::make_unique<TModeloConsulta>())
{
}

TSelSeg::~TSelSeg() = default;

void TSelSeg::Filtra(const QString& sTexto, bool bComecaCom)
{
    const QString texto = sTexto.trimmed().toUpper();
    QString sql = QStringLiteral("SELECT CM_NOM_SEG, CM_CNPJ, CM_COD_SEG FROM TAB_CAD_SEG");
    // A few hundred insurers at most: the pattern is matched as typed (its own % and _ kept).
    if (!texto.isEmpty())
        sql += QStringLiteral(" WHERE (UPPER(CM_NOM_SEG) LIKE :PADRAO OR UPPER(CM_CNPJ) LIKE :PADRAO)");
    sql += QStringLiteral(" ORDER BY CM_NOM_SEG");
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(sql);
    if (!texto.isEmpty())
        q.bindValue(QStringLiteral(":PADRAO"),
                    bComecaCom ? texto + QLatin1Char('%') : QLatin1Char('%') + texto + QLatin1Char('%'));
    Executa(q);
    m_modelo->setQuery(std::move(q));
    m_modelo->setHeaderData(ColNome, Qt::Horizontal, s("Seguradora"));
    m_modelo->setHeaderData(ColCNPJ, Qt::Horizontal, s("CNPJ"));
    if (m_modelo->rowCount() == 0)
        m_p.Mensagens().Aviso(s("Não foi encontrado nenhuma seguradora."), QStringLiteral("Aviso"));
}

int TSelSeg::Linhas() const
{
    return m_modelo->rowCount();
}

int TSelSeg::Codigo(int linha) const
{
    return m_modelo->index(linha, ColCodigo).data().toInt();
}

bool TSelSeg::Seleciona(int linha)
{
    if (linha < 0 || linha >= Linhas())
        return false;
    m_escolha = Codigo(linha);
    return true;
}

bool TSelSeg::PodeAbrirCadastro()
{
    if (m_p.TemAutorizacao(kTelaSeguradoras))
        return true;
    m_p.Mensagens().Aviso(s("Usuário selecionado sem permissão."), QStringLiteral("Aviso"));
    return false;
}
