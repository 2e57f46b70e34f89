/*
 * Keeps the list of fiscal documents of one component and gives new documents their starting
 * values. Add and Insert build a NotaFiscal that refers back to the list, and its constructor
 * reaches the component's settings through that reference. The component must therefore have its
 * configuration ready before the first document is created.
 */
#include "fiscal/nfe/NotasFiscais.h"

#include "fiscal/nfe/NFe.h"
#include "fiscal/nfe/ZvNFe.h"
#include "core/Utf8.h"

// ---------------------------------------------------------------- NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais& lista) : m_lista(lista), m_nfe(std::make_unique<TNFe>())
{
    TConfiguracoesNFe& conf = componente().Configuracoes();
    TIde& ide = m_nfe->Ide;
    // Model, version, environment and emission type are taken from the settings once, at creation;
    // a document already in the list is not refreshed by this code when the settings change.
    ide.modelo = conf.Geral().ModeloDFCodigo();
    m_nfe->infNFe.Versao = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    ide.tpAmb = conf.WebServices().Ambiente();
    ide.tpEmis = conf.Geral().FormaEmissao();
    ide.tpNF = TpcnTipoNFe::tnSaida;
    ide.indPag = TpcnIndicadorPagamento::ipVista;
    ide.verProc = QStringLiteral("ZvNFe");
    m_nfe->Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    // The same 1058 that AjustarMunicipioUF tests for, so both addresses start as domestic until
    // the caller sets another country.
    m_nfe->Emit.EnderEmit.cPais = 1058;
    m_nfe->Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    m_nfe->Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    m_nfe->Dest.EnderDest.cPais = 1058;
}

NotaFiscal::~NotaFiscal() = default;

TZvNFe& NotaFiscal::componente() const { return m_lista.ZvNFe(); }

// ---------------------------------------------------------------- TNotasFiscais

TNotasFiscais::TNotasFiscais(TZvNFe* owner) : m_zvNFe(owner)
{
    // Documents reach the component through a reference obtained from this pointer, so a null
    // owner is refused before a document can be made.
    if (!owner)
        throw EZvNFeException(QStringLiteral("AOwner deve ser do tipo TZvNFe"));
}

TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal& TNotasFiscais::Add()
{
    // The container holds pointers, so a reference returned earlier stays valid when the container
    // grows and moves its elements.
    m_itens.push_back(std::make_unique<NotaFiscal>(*this));
    return *m_itens.back();
}

NotaFiscal& TNotasFiscais::Insert(int index)
{
    // An index equal to Count() is accepted and appends. With three documents, 0 to 3 are valid
    // here but 0 to 2 in GetItem.
    if (index < 0 || index > Count())
        throw EZvNFeException(s("Índice da lista fora dos limites (%1)").arg(index));
    auto it = m_itens.insert(m_itens.begin() + index, std::make_unique<NotaFiscal>(*this));
    return **it;
}

NotaFiscal& TNotasFiscais::GetItem(int index)
{
    // The range test must come before the cast below, which would turn a negative index into a
    // huge unsigned one.
    if (index < 0 || index >= Count())
        throw EZvNFeException(s("Índice da lista fora dos limites (%1)").arg(index));
    return *m_itens[static_cast<size_t>(index)];
}
