/*
 * Creates, shares and destroys the single NF-e module, which owns its engine, its DANFE object and
 * a temporary folder. CriaModuloNFE hands out the instance kept in FrmNovoModuloNFE, and
 * LiberaModuloNFE destroys it. A reference taken earlier is therefore dead after a release or a
 * forced rebuild. Validation rows and the return window go to the caller's hooks when these are
 * set.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

#include "fiscal/danfe/DANFeRave.h"
#include "fiscal/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/ZvNFe.h"

#include <QDir>
#include <QTemporaryDir>

TFrmNovoModuloNFE* FrmNovoModuloNFE = nullptr;

// Only references to principal and mensagens are kept, so both must outlive the module.
TFrmNovoModuloNFE::TFrmNovoModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, QObject* parent)
    : QObject(parent), m_principal(principal), m_mensagens(mensagens), m_nfe(std::make_unique<TZvNFe>()),
      m_danfe(std::make_unique<VEZEzUZaVOVOROvazOR>()), m_temp(std::make_unique<QTemporaryDir>())
{
}

// Destroying m_temp also removes the temporary folder with the files in it.
TFrmNovoModuloNFE::~TFrmNovoModuloNFE() = default;

bool TFrmNovoModuloNFE::CarregarConfiguracoes() { return false; }
void TFrmNovoModuloNFE::GravarConfiguracao() {}
void TFrmNovoModuloNFE::LerConfiguracao() {}
QString TFrmNovoModuloNFE::ArquivoIni() const { return {}; }

void TFrmNovoModuloNFE::AddLinhaGradeValidacao(const QString& sAba, const QString& sCampo, const QString& sDescr)
{
    // Without a grid attached the row is dropped silently.
    if (GridValidacao)
        GridValidacao->push_back({sAba, sCampo, sDescr});
}

int TFrmNovoModuloNFE::DevolveOrigem(const QString&) { return 0; }
QString TFrmNovoModuloNFE::SelecionaPais(const QString&) const { return {}; }
QString TFrmNovoModuloNFE::RetornaUF(const QString&) const { return {}; }
QString TFrmNovoModuloNFE::SizeString(const QString& sTexto, bool, int) { return sTexto; }
void TFrmNovoModuloNFE::LoadXML(const QString&) {}

// Only builds the path and creates no file. The path is good for as long as the module lives.
QString TFrmNovoModuloNFE::ArquivoTemporario(const QString& sNome) const { return QDir(m_temp->path()).filePath(sNome); }

void TFrmNovoModuloNFE::MostraRetorno(TFrmMsgRetornoNFE& janela)
{
    // The hook replaces the modal window entirely; exec blocks until the user closes it.
    if (ExibeRetorno)
        ExibeRetorno(janela);
    else
        janela.exec();
}

TFrmNovoModuloNFE& CriaModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, bool bLiberaAnterior)
{
    // A reused instance keeps the principal and mensagens it was built with; the arguments of this
    // call are ignored.
    if (FrmNovoModuloNFE && !bLiberaAnterior)
        return *FrmNovoModuloNFE;
    LiberaModuloNFE();
    FrmNovoModuloNFE = new TFrmNovoModuloNFE(principal, mensagens);
    return *FrmNovoModuloNFE;
}

void LiberaModuloNFE()
{
    TFrmNovoModuloNFE* m = FrmNovoModuloNFE;
    // The pointer is cleared before the delete, so code run by the destructor finds null and not a
    // half-destroyed module. With no instance the delete does nothing.
    FrmNovoModuloNFE = nullptr;
    delete m;
}
