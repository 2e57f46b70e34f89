// The NFC-e window's commands: the customer, the lines, the number, the payments and the
// document as a whole (deletion, its XML).
#include "fiscal/nfe/preparacao/FrmPrepNFCe.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "fiscal/nfe/preparacao/ExclusaoNFe.h"
#include "fiscal/nfe/preparacao/FerramentasNFe.h"
#include "fiscal/nfe/preparacao/FrmCalculaCSOSN500.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCePagamentos.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/XmlNFeDocumento.h"
#include "posting/Querys1.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "ui/FrmCadastro.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

namespace {

// The customer register's screen, whose right "Alterar dados do Cliente" asks.
constexpr int kTelaCadCliFrmPrepNFCe = 13;

} // namespace

// ---- "DESTINATÁRIO" -----------------------------------------------------------------------------

bool TFrmPrepNFCe::gravaCliente(int iCodCli, const QString& sInfoDest)
{
    if (!m_prep->PodeAlterar())
        return false;
    // What was typed in the header goes with this save.
    colheCampos();
    TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    cab.Define(s("CM_INFO_DEST"), sInfoDest);
    cab.Define(s("CM_COD_CLI"), iCodCli);
    cab.Define(s("CM_COD_FOR"), 0);
    cab.Define(s("CM_COD_SEG"), 0);
    bool bGravou = false;
    if (!executaComando([&] { bGravou = m_prep->GravaCabecalho(); }) || !bGravou)
        return false;
    m_prep->iCodCli = iCodCli;
    m_bEditando = false;
    return true;
}

void TFrmPrepNFCe::cxButton4Click()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    // The NFC-e window is the picker's parent, not dimmed.
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, false);
    if (!c)
        return;
    const int iNovo = c->iCodCli;
    const int iAntes = m_prep->Documento().Cabecalho().Inteiro(s("CM_COD_CLI"));
    if (!gravaCliente(iNovo, s("S")))
        return;
    const int iCod = m_prep->Documento().CodDanfe();
    m_p.RegistraLOG(s("ALTEROU DEST DA NFCE"),
                    s("COD:%1 DO CLIENTE[%2] PARA CLIENTE[%3]").arg(iCod).arg(iAntes).arg(iNovo));
    MostraDocumento();
}

void TFrmPrepNFCe::cxButton1Click()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o cliente da NFC-e ?"), kPergunta))
        return;
    if (!gravaCliente(-1, s("N")))
        return;
    m_p.RegistraLOG(s("REMOVEU CLIENTE DA NFCE"), s("COD:%1").arg(m_prep->Documento().CodDanfe()));
    MostraDocumento();
}

void TFrmPrepNFCe::btnEditaCliClick()
{
    const int iCodCli = m_prep->Documento().Cabecalho().Inteiro(s("CM_COD_CLI"));
    if (m_prep->Documento().CodDanfe() <= 0 || iCodCli <= 0)
        return;
    if (!m_p.TemAutorizacao(kTelaCadCliFrmPrepNFCe)) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro de cliente."), kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", iCodCli}});
    try {
        mostraCliente();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
    }
}

// ---- "PRODUTOS" ---------------------------------------------------------------------------------

void TFrmPrepNFCe::BtnDelProdClick()
{
    removeLinha(false);
}

void TFrmPrepNFCe::cxButton15Click()
{
    removeLinha(true);
}

void TFrmPrepNFCe::abreCadastroLinha(bool bServico)
{
    TRegistroNFe* l = linhaCorrente(bServico);
    if (!l) {
        m_p.Mensagens().Aviso(bServico ? s("Nenhum serviço selecionado") : s("Nenhum produto selecionado"), kAviso);
        return;
    }
    // The NFC-e window is the register's parent, not dimmed.
    AbreCadastroLinhaNFe(m_p, this, *l, bServico, false);
}

void TFrmPrepNFCe::cxButton18Click()
{
    abreCadastroLinha(false);
}

void TFrmPrepNFCe::cxButton19Click()
{
    abreCadastroLinha(true);
}

// ---- "NFC-e" ------------------------------------------------------------------------------------

void TFrmPrepNFCe::cxButton5Click()
{
    carregaCest();
}

void TFrmPrepNFCe::BtnCalculaCSOSN5000Click()
{
    calculaCSOSN500();
}

void TFrmPrepNFCe::cxButton7Click()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !m_prep->PodeAlterar())
        return;
    if (!m_p.Mensagens().Pergunta(
            s("O programa preenche o número da NF-e automaticamente.\rUtilize essa função para informar um número da "
              "NFC-e manualmente. Atenção às duplicidades de NFC-e.\rDeseja alterar/informar o número dessa NFC-e "
              "manualmente?"),
            kPergunta))
        return;
    QInputDialog caixa(this);
    caixa.setObjectName(s("InputNumNFe"));
    caixa.setWindowTitle(s("Informe o número da NFC-e:"));
    caixa.setLabelText(s("Informe o número da NFC-e:"));
    caixa.setInputMode(QInputDialog::TextInput);
    if (caixa.exec() != QDialog::Accepted)
        return;
    colheCampos();
    if (FerramentasNFe::AlteraNumero(*m_prep, caixa.textValue())) {
        MostraDocumento();
        MostraProximoNumero();
    }
}

// ---- "PAGAMENTOS" -------------------------------------------------------------------------------

void TFrmPrepNFCe::BtnaddPgtClick()
{
    GridPgts->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_pagamentos->Inclui(); });
    if (!ok)
        return;
    GridPgts->setCurrentIndex(GridPgts->model()->index(m_pagamentos->Cadastro().Atual(), 0));
    GridPgts->setFocus();
}

void TFrmPrepNFCe::BtnSalvaPgtClick()
{
    GridPgts->ConfirmaEdicao();
    TentaCadastro(m_p, [this] { m_pagamentos->Salva(); });
}

void TFrmPrepNFCe::cxButton9Click()
{
    GridPgts->ConfirmaEdicao();
    TentaCadastro(m_p, [this] { m_pagamentos->ExcluiSelecionado(); });
}

void TFrmPrepNFCe::cxButton10Click()
{
    GridPgts->ConfirmaEdicao();
    TentaCadastro(m_p, [this] { m_pagamentos->ExcluiTodos(); });
}

// ---- the document as a whole --------------------------------------------------------------------

void TFrmPrepNFCe::BtnExcluirNFEClick()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !m_prep->PodeAlterar())
        return;
    TExclusaoNFe exclusao(*m_prep, &moduloDocumento());
    if (exclusao.Exclui())
        accept();
}

void TFrmPrepNFCe::Salvarcomo1Click()
{
    salvaXmlComo();
}

void TFrmPrepNFCe::EnviarparaZavor1Click()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !PedeSalvar())
        return;
    TXmlNFeDocumento(*m_prep, moduloDocumento()).EnviaSuporte([this] {
        const TSenhaInt senha(m_p);
        return m_p.Mensagens().SenhaInt(m_p, senha);
    });
}
