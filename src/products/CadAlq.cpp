#include "products/CadAlq.h"

#include "database/ErroBanco.h"
#include "products/UsoProdutos.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

#include <cmath>

namespace {
// A value typed in the grid ("18,00", "18.5") or read from the table; false when it is no number.
bool taxa(const QVariant& v, double& d)
{
    bool ok = false;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        d = Texto::StrToFloat(t, &ok);
    } else {
        d = v.toDouble(&ok);
        ok = ok && !v.isNull();
    }
    d = Texto::Arredonda(d);
    return ok && std::isfinite(d);
}
} // namespace

TCadAlq::TCadAlq(TDMPrincipal& principal)
    : m_p(principal), m_cad(principal, TDefCadastro{s("TAB_CAD_ALQ"), s("CM_COD_ALQ"), {s("CM_VAL_ALQ"), s("CM_DAT_CAD")}, s("CM_COD_ALQ")})
{
    m_cad.SemRepetir(s("CM_VAL_ALQ"), s("Alíquota já cadastrada, o programa não permite alíquotas com valores repetidos."));
    m_cad.MsgChave = s("Não foi possível salvar o registro, tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de alíquotas?");
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

QString TCadAlq::antesDeSalvar()
{
    double d = 0;
    // A blank or a text that is no number would be stored as a rate of 0.
    if (!taxa(m_cad.Valor(s("CM_VAL_ALQ")), d) || d < 0)
        return s("Informe um valor de alíquota válido.");
    m_cad.DefineValor(s("CM_VAL_ALQ"), d);
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.DefineValor(s("CM_DAT_CAD"), m_p.DataHoraServidor());
        return {};
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_VAL_ALQ FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = :CHAVE"));
    q.bindValue(s(":CHAVE"), m_cad.Chave());
    Executa(q);
    double antes = 0;
    if (!q.next() || !taxa(q.value(0), antes) || antes != d)
        m_cad.DefineValor(s("CM_DAT_CAD"), m_p.DataHoraServidor());
    return {};
}

bool TCadAlq::Exclui()
{
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return true;
    }
    if (m_cad.Chave() < 0)
        return false;
    // A product would keep a rate code that names no rate any more.
    if (ProdutosUsando(m_p, s("CM_COD_ALQ"), m_cad.Chave()) > 0) {
        m_p.Mensagens().Aviso(s("Essa alíquota está sendo utilizada. Realoque os produtos para poder excluí-la."), s("Aviso"));
        return false;
    }
    m_cad.Cancela();
    return m_cad.Exclui();
}
