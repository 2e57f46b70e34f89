#pragma once
// A document of its own for a test of the recompute and the totals: a saved header and lines set
// by hand through the preparation, read back as the database holds them.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QVariantMap>

#include <initializer_list>
#include <utility>

namespace RecalculoTeste {

// Columns set to a line in the tests: values by name.
inline QVariantMap Colunas(std::initializer_list<std::pair<const char*, QVariant>> colunas)
{
    QVariantMap m;
    for (const auto& [c, v] : colunas)
        m.insert(s(c), v);
    return m;
}

class TDocumento {
public:
    // A header of model sModelo ("55", "65") and destination iDesTino (1 internal, 2 interstate).
    explicit TDocumento(TDMPrincipal& dm, const char* sModelo = "55", int iDesTino = 1) : m_dm(dm), prep(dm)
    {
        // With the fill-in defaults there, a line's first save asks no window for them.
        if (LinhaBanco(dm, s("SELECT COUNT(*) AS N FROM TAB_PADROES_NFE")).value(s("N")).toInt() == 0)
            FixturaNFe::Padroes(dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_MOD_ELO"), s(sModelo));
        cab.Define(s("CM_DES_TINO"), iDesTino);
        // A day the PIS, the COFINS and the IPI still have their rates, whatever the computer's.
        cab.Define(s("CM_DAT_EMI"), QDate(2026, 12, 15));
        if (!prep.GravaCabecalho())
            throw std::runtime_error("cabeçalho não gravado");
    }

    // A new product or service line with these columns, not saved; the reference holds until the
    // next line is made.
    TRegistroNFe& Produto(const QVariantMap& colunas) { return Linha(false, colunas); }
    TRegistroNFe& Servico(const QVariantMap& colunas) { return Linha(true, colunas); }
    TRegistroNFe& P(int i) { return prep.Documento().Produtos().at(static_cast<std::size_t>(i)); }
    TRegistroNFe& S(int i) { return prep.Documento().Servicos().at(static_cast<std::size_t>(i)); }

    // A column of a line or of the header as the database holds it.
    double Banco(const TRegistroNFe& linha, const char* sColuna)
    {
        return LinhaBanco(m_dm, s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {linha.Chave()}).value(s(sColuna)).toDouble();
    }
    double Cabecalho(const char* sColuna)
    {
        return LinhaBanco(m_dm, s("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {prep.Documento().CodDanfe()})
            .value(s(sColuna))
            .toDouble();
    }

private:
    TRegistroNFe& Linha(bool bServico, const QVariantMap& colunas)
    {
        prep.bPermiteInsert = true;
        TRegistroNFe& l = bServico ? prep.NovoServico() : prep.NovoProduto();
        prep.bPermiteInsert = false;
        // A goods origin of its own: the post takes nothing from the fill-in defaults.
        l.Define(s("CM_ORI_GEM"), s("0"));
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            l.Define(it.key(), it.value());
        return l;
    }

    TDMPrincipal& m_dm;

public:
    TPrepNFe prep;
};

} // namespace RecalculoTeste
