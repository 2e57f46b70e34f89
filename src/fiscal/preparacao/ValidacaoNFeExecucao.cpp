#include "fiscal/preparacao/ValidacaoNFe.h"

#include "fiscal/emissao/NovoModuloNFE.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "fiscal/preparacao/RegrasICMSNFe.h"
#include "fiscal/preparacao/TotaisNFe.h"

bool TValidacaoNFe::ValidaNFE(TFrmNovoModuloNFE* modulo)
{
    m_linhas.clear();
    // The groups in their order: the first that finds a problem stops the run, so the user
    // mends one tab at a time.
    const bool bProblema = ValidaDestinario() || ValidaRetiradaEntrega() || ValidaProdutos() || ValidaServicos()
                           || ValidaTransporte() || ValidaDadosNFe() || ValidaPagtos() || ValidaTotais() || ValidaECF();
    // The schema and the rules are checked whatever the groups found.
    const bool bRegras = ValidaRegras(modulo);
    return !bProblema && !bRegras;
}

bool TValidacaoNFe::ValidaTotais()
{
    return !m_prep.Totais().ComparaTotaisNFE(true, this);
}

bool TValidacaoNFe::ValidaRegras(TFrmNovoModuloNFE* modulo)
{
    if (!modulo || m_prep.Documento().CodDanfe() <= 0)
        return false;
    const TCreditoSimplesNFe credito = m_prep.ICMS().CarregaDadosSIMPLES();
    modulo->dCredICMS = credito.dCredICMS.Reais();
    modulo->dAlqCredICMS = credito.dAlqCredICMS;
    modulo->bValidaNFE = true;
    modulo->bValidaNaGrade = true;
    modulo->GridValidacao = &m_linhas;
    // The module outlives this run: it keeps neither these rows nor the validation mode, even
    // when the build throws.
    struct TDevolveModulo {
        TFrmNovoModuloNFE& m;
        ~TDevolveModulo()
        {
            m.GridValidacao = nullptr;
            m.bValidaNaGrade = false;
            m.bValidaNFE = false;
        }
    } devolve{*modulo};
    return !modulo->EnviaNFE(QStringLiteral("1"), m_prep.Documento().CodDanfe());
}
