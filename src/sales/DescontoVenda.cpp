#include "sales/DescontoVenda.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"

TDescontoVenda::TDescontoVenda(TDMPrincipal& principal, TVenda& venda, TItensVenda& itens)
    : m_p(principal), m_v(venda), m_i(itens)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
}

double TDescontoVenda::Percentual(TCentavos desconto, TCentavos totProd)
{
    if (!totProd.Positivo())
        return desconto.Positivo() ? 100 : 0;
    return Texto::RoundTo2(static_cast<double>(desconto.Centavos()) * 100 / static_cast<double>(totProd.Centavos()));
}

bool TDescontoVenda::Define()
{
    if (!m_v.TemVenda())
        return false;
    const int cod = m_v.Codigo();
    if (!m_v.PodeAlterarVenda(cod) || m_v.Corrigindo(cod))
        return false;
    if (!m_p.TemAutorizacao(138))
        return false;
    const TCentavos totProd = m_v.TotProd();
    m_p.dValorInformado = -1;
    AbreJanela(QStringLiteral("TFrmDefAcreDesc"), {{"sGrpDefine", QStringLiteral("DESCONTO")},
                                                   {"sLblTotal", QStringLiteral("Total dos Produtos")},
                                                   {"sLblTotalDef", QStringLiteral("Total do desconto")},
                                                   {"sTipo", QStringLiteral("desconto")},
                                                   {"dTotal", totProd.ParaColuna()}});
    if (m_p.dValorInformado < 0)
        return false;
    TCentavos v = TCentavos::DeReais(m_p.dValorInformado);
    if (v.Positivo() && !totProd.Positivo()) {
        m_p.Mensagens().Aviso(s("Não é possível informar um desconto maior que zero quando o TOTAL EM PRODUTOS é zero."), kAviso);
        v = TCentavos();
    }
    return Aplica(v);
}

bool TDescontoVenda::Aplica(TCentavos desconto)
{
    if (!m_v.TemVenda())
        return false;
    if (desconto.Negativo()) {
        // A negative discount would raise the sale's total past its products.
        m_p.Mensagens().Aviso(s("Desconto inválido! O DESCONTO não pode ser negativo: informe um valor entre 0,00 e %1.")
                                  .arg(m_v.TotProd().Texto()),
                              kAviso);
        return false;
    }
    if (desconto > m_v.TotProd()) {
        // A discount above the products would make the sale's total negative.
        m_p.Mensagens().Aviso(s("O desconto não pode ser maior que o TOTAL EM PRODUTOS."), kAviso);
        return false;
    }
    const int r = m_p.DescontoVendas(Percentual(desconto, m_v.TotProd()));
    if (r == TDMPrincipal::kDescontoRecusado) {
        m_p.Mensagens().Aviso(s("Desconto não foi aplicado."), kAviso);
        return false;
    }
    return grava(desconto, m_p.sLoginUsado);
}

bool TDescontoVenda::grava(TCentavos desconto, const QString& sLogin)
{
    const int cod = m_v.Codigo();
    // Typed header changes go with the discount, as the post of the row would take them.
    if (m_v.Editando() && !m_v.Posta())
        return false;
    // Another station may have sent the sale on (or converted the quote) while the prompt was
    // open: the row is taken only as the guard just read it.
    if (!m_v.PodeAlterarVenda(cod))
        return false;
    const QString st =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {cod}).toString();
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (Sql::Consulta(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_VND_BAL SET CM_VAL_DES = ?, CM_USER_DESC = ? WHERE CM_COD_VND = ? AND CM_TIPO = ? "
                                         "AND CM_STA_TUS = ?"),
                          {desconto.ParaColuna(), sLogin, cod, m_v.Tipo(), st})
                .numRowsAffected()
            != 1) {
            m_p.Mensagens().Aviso(s("Esse documento foi alterado em outro computador. O desconto não foi gravado."), kAviso);
            m_v.Rele();
            return false;
        }
        TVenda::GravaTotal(m_p, cod);
        m_v.Rele();
        m_i.RecalcLiqPc();
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        m_v.Rele();
        return false;
    }
    m_v.bVerificaDesconto = false;
    TUnitOfWork::ReleAposConfirmar(
        [this] {
            m_v.Rele();
            m_i.Abre();
        },
        m_p.Mensagens(), s("O desconto foi gravado."));
    return true;
}

void TDescontoVenda::Verifica()
{
    m_v.bVerificaDesconto = false;
    if (!m_v.TemVenda())
        return;
    const TCentavos des = m_v.Centavos(QStringLiteral("CM_VAL_DES"));
    if (!des.Positivo())
        return;
    const TCentavos totProd = m_v.TotProd();
    if (des > totProd) {
        // A line gone under the discount: whoever could authorise it, the sale's total must not
        // fall below its delivery charge.
        m_p.Mensagens().Aviso(s("O DESCONTO de %1 passou o TOTAL EM PRODUTOS de %2.\rATENÇÃO!!!! O Desconto será zerado.")
                                  .arg(des.Texto(), totProd.Texto()),
                              kAviso);
        grava(TCentavos(), QString());
        return;
    }
    const int r = m_p.DescontoVendas(Percentual(des, totProd));
    if (r == TDMPrincipal::kDescontoRecusado) {
        m_p.Mensagens().Aviso(s("ATENÇÃO!!!! O Desconto será zerado."), kAviso);
        grava(TCentavos(), QString());
        return;
    }
    grava(des, m_p.sLoginUsado);
}
