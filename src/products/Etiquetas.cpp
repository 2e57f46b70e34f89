/*
 * Holds the chosen label model and the marks of the sheet's positions, and lays out the page to
 * print. EscolheModelo loads the model and sizes the marks, Alterna and MarcaTodas change them,
 * and Monta reads both together with the product's texts.
 */
#include "products/Etiquetas.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"

const char* const kMsgBarrasEtiqueta = "Não foi possível gerar o código de barras, provavelmente o tipo de código do "
                                       "modelo de etiqueta selecionado não aceita letras";

// An empty result has two meanings, so callers must look at bRecusado: false when the model prints
// no barcode, true when the code gave no content.
QString BarrasDaEtiqueta(const TModeloEtq& modelo, const TTextosEtq& textos, bool& bRecusado)
{
    bRecusado = false;
    if (!modelo.bBar)
        return {};
    const QString c = BarrasEtiqueta::Conteudo(BarrasEtiqueta::TipoDe(modelo.sTipBar), textos.sBarras);
    bRecusado = c.isEmpty();
    return c;
}

TEtiquetas::TEtiquetas(TDMPrincipal& principal) : m_p(principal) {}

QList<QPair<int, QString>> TEtiquetas::Modelos() const
{
    return TModeloEtq::Lista(m_p);
}

bool TEtiquetas::EscolheModelo(int iCod)
{
    // m_bModelo has to be set before TemGrade is asked, since TemGrade reads it. Without a grid
    // the marks stay empty.
    m_bModelo = TModeloEtq::Le(m_p, iCod, m_modelo);
    m_marcas.clear();
    if (TemGrade())
        m_marcas.fill(true, m_modelo.PorFolha());
    return m_bModelo;
}

void TEtiquetas::LimpaModelo()
{
    m_bModelo = false;
    m_modelo = TModeloEtq();
    m_marcas.clear();
}

void TEtiquetas::Alterna(int iPosicao)
{
    // Positions outside the sheet are ignored, which includes any position while the model has no
    // grid.
    if (iPosicao >= 0 && iPosicao < m_marcas.size())
        m_marcas[iPosicao] = !m_marcas[iPosicao];
}

void TEtiquetas::MarcaTodas(bool bMarca)
{
    // fill without a size keeps the number of positions.
    m_marcas.fill(bMarca);
}

TTextosEtq TEtiquetas::Produto() const
{
    return TTextosEtq::Le(m_p, iCodEst, m_modelo.sCamPo);
}

std::unique_ptr<TFrmImpEtq> TEtiquetas::Monta()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_bModelo) {
        msg.Aviso(s("Selecione um modelo de etiqueta antes de imprimir."), kAviso);
        return nullptr;
    }
    if (TemGrade() && !m_marcas.contains(true)) {
        msg.Aviso(s("Nenhuma etiqueta selecionada selecione no minimo uma etiqueta antes de imprimir."), kAviso);
        return nullptr;
    }
    auto pagina = std::make_unique<TFrmImpEtq>();
    pagina->Prepara(m_modelo);
    const TTextosEtq textos = Produto();
    bool bRecusado = false;
    const QString barras = BarrasDaEtiqueta(m_modelo, textos, bRecusado);
    // A refused barcode stops the whole page here; the page begun above is freed on return.
    if (bRecusado) {
        msg.Informacao(s(kMsgBarrasEtiqueta), kInformacao);
        return nullptr;
    }
    if (!TemGrade()) {
        pagina->Etiqueta(textos, barras, m_modelo.dTopo, m_modelo.dMargem);
        return pagina;
    }
    // Marks are numbered row by row: with 3 columns, row 1 and column 2 is position 5.
    for (int r = 0; r < m_modelo.iQtdLn; ++r)
        for (int c = 0; c < m_modelo.iQtdCl; ++c)
            if (m_marcas.value(r * m_modelo.iQtdCl + c)) {
                // The point holds left in x and top in y, while Etiqueta takes the top first,
                // hence the swapped order.
                const QPointF pos = m_modelo.Posicao(r, c);
                pagina->Etiqueta(textos, barras, pos.y(), pos.x());
            }
    return pagina;
}
