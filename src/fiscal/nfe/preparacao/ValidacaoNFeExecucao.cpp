#include "fiscal/nfe/preparacao/ValidacaoNFe.h"

#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"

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

bool TValidacaoNFe::ValidaNFCE(TFrmNovoModuloNFE* modulo)
{
    m_linhas.clear();
    const bool bProblema =
        ValidaDestinario() || ValidaProdutos() || ValidaServicos() || ValidaDadosNFe() || ValidaPagtos() || ValidaTotais();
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
    const bool bNFCe = m_prep.Documento().NFCe();
    // The Simples Nacional credit is the NF-e's: the NFC-e carries none.
    if (!bNFCe) {
        const TCreditoSimplesNFe credito = m_prep.ICMS().CarregaDadosSIMPLES();
        modulo->dCredICMS = credito.dCredICMS.Reais();
        modulo->dAlqCredICMS = credito.dAlqCredICMS;
    }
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
    if (bNFCe)
        return !modulo->EnviaNFCE(QStringLiteral("1"), m_prep.Documento().CodDanfe(), false, false);
    return !modulo->EnviaNFE(QStringLiteral("1"), m_prep.Documento().CodDanfe());
}
