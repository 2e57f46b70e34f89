#include "fiscal/nfe/preparacao/NotaTransmissaoNFe.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCe.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCePagamentos.h"
#include "fiscal/nfe/preparacao/GeraNFCe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFCe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_JANELA(TFrmPrepNFCe);

TFrmPrepNFCe::TFrmPrepNFCe(TDMPrincipal& principal, QWidget* parent)
    : TFrmBasePrepNFe(principal, s("NFC-e"), parent)
{
    setObjectName(s("FrmPrepNFCe"));
    m_prep->bNFCe = true;
    m_prep->bAvisaPadrao = true;
    setWindowTitle(s("Emissão de NFC-e"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    montaPaginas();
    PageControl->setCurrentWidget(TabProdutos);
    resize(1000, 700);
    m_p.LigaPrevineFormHide(this);
    // The fiscal files first, as the NF-e window puts them: a shop that issues only NFC-e has
    // no other window that would have.
    if (PastaSchemas(m_p.Mensagens()))
        m_p.Mensagens().Aviso(s("Alguns arquivos necessários para emissão da NFC-e não foram localizados ou não puderam ser "
                                "gravados na pasta do programa (Schemas). A NFC-e não poderá ser validada."),
                              s("AVISO"));
    CarregaModuloNFE();
}

TFrmPrepNFCe::~TFrmPrepNFCe()
{
    // Hidden while the document lives, as the NF-e window (its line fields confirm on leaving).
    hide();
    // Each window makes its own module at its creation: the one it made goes with it (one another
    // window made since stays).
    liberaModulo();
}

int TFrmPrepNFCe::CodCli() const
{
    return m_prep->iCodCli;
}

void TFrmPrepNFCe::DefineCodCli(int iCodCli)
{
    m_prep->iCodCli = iCodCli;
}

void TFrmPrepNFCe::soltaTransmissao()
{
    m_transmissao.reset();
}

bool TFrmPrepNFCe::listasPendentes()
{
    if (GridPgts)
        GridPgts->ConfirmaEdicao();
    return m_pagamentos && m_pagamentos->Pendente();
}

bool TFrmPrepNFCe::gravaDocumento()
{
    // The lines, then the payments and the header.
    gravaLinhas();
    return m_pagamentos->Salva() && m_prep->GravaCabecalho();
}

void TFrmPrepNFCe::mostraRelido()
{
    CarregaQrys();
}

void TFrmPrepNFCe::CarregaModuloNFE()
{
    try {
        m_prep->CarregaEmpresa();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
    }
    liberaModulo();
    m_modulo = &CriaModuloNFE(m_p, m_p.Mensagens());
    m_modulo->bNFCE = true;
    try {
        if (m_modulo->CarregarConfiguracoes() && m_p.bConsultaStatus && !m_p.bNaoVerificaStatus)
            m_modulo->StatusSefaz();
    } catch (const std::exception& e) {
        // A set-up that failed leaves the window usable; the user is told why.
        m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
    }
    // The service was asked once; the next NFC-e and NF-e windows skip it until an NF-e window
    // clears the flag.
    m_p.bNaoVerificaStatus = true;
}

TFrmNovoModuloNFE& TFrmPrepNFCe::moduloDocumento()
{
    // Another window may have freed or replaced the process's module since this one made it.
    if (!m_modulo || FrmNovoModuloNFE != m_modulo) {
        m_transmissao.reset();
        m_modulo = nullptr;
        CarregaModuloNFE();
    }
    m_modulo->bNFCE = true;
    return *m_modulo;
}

TTransmissaoNFCe& TFrmPrepNFCe::Transmissao()
{
    TFrmNovoModuloNFE& modulo = moduloDocumento();
    if (!m_transmissao) {
        m_transmissao = std::make_unique<TTransmissaoNFCe>(*m_prep, modulo);
        m_transmissao->Nota = [this](const QString& sTexto, int iMs, bool bCancelavel) {
            return notaTransmissao(sTexto, iMs, bCancelavel);
        };
        m_transmissao->FechaNota = [this] { fechaNotaTransmissao(); };
        m_transmissao->Recarrega = [this] { MostraDocumento(); };
        m_transmissao->PreValida = [this] {
            // The window's checks; the module's own runs as the document is made ready to go.
            TValidacaoNFe validacao(*m_prep);
            const bool bValida = validacao.ValidaNFCE(nullptr);
            mostraValidacao(validacao.Linhas());
            if (!bValida)
                mostraListaValidacao();
            return bValida;
        };
    }
    return *m_transmissao;
}

bool TFrmPrepNFCe::GeraLoteNFe(const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura)
{
    m_prep->iCodCli = iSelCli;
    if (!GeraLoteNFCe(*m_prep, sLista, bProd, bServ, iSelCli, iCodFatura))
        return false;
    const int iCod = m_prep->iCodDanfeCriada > 0 ? m_prep->iCodDanfeCriada : m_prep->Documento().CodDanfe();
    if (iCod <= 0)
        return false;
    // The maker left the preparation on the document it made: only the window is to fill.
    m_bEditando = false;
    CarregaQrys();
    return true;
}

void TFrmPrepNFCe::AbreDocumento(int iCodDanfe)
{
    m_bEditando = false;
    m_prep->Abre(iCodDanfe);
    CarregaQrys();
}

void TFrmPrepNFCe::CarregaQrys()
{
    MostraDocumento();
    TentaCadastro(m_p, [this] { m_pagamentos->Abre(); });
}

void TFrmPrepNFCe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrou)
        return;
    m_bMostrou = true;
    if (!m_prep->Documento().Produtos().empty())
        GridProdDanfe->selectRow(0);
    MostraProximoNumero();
}

void TFrmPrepNFCe::MostraDocumento()
{
    m_bMostrando = true;
    for (const TCampoCabecalho& c : std::as_const(m_campos))
        c.mostra();
    mostraCliente();
    mostraTotais();
    atualizaGrade(false, 0);
    atualizaGrade(true, 0);
    EdtStatus->setText(m_prep->StatusLote());
    m_bMostrando = false;
    AtualizaSalvar();
}

void TFrmPrepNFCe::mostraCliente()
{
    const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const int iCodCli = cab.Inteiro(s("CM_COD_CLI"));
    // Customer 1 and below stand for the unidentified consumer.
    const bool bIdentificado = m_prep->Documento().CodDanfe() > 0 && iCodCli >= 2;
    GrpCliente->setVisible(bIdentificado);
    BtnEditaCli->setEnabled(bIdentificado);
    BtnRemoveCliente->setEnabled(bIdentificado);
    if (!bIdentificado)
        return;
    m_prep->iCodCli = iCodCli;
    const QVariantMap r = Sql::PrimeiraLinha(m_prep->Db(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    const auto t = [&](const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
    EdtCliRazao->setText(t("CM_RAZ_SOC"));
    EdtCliDoc->setText(t("CM_CNPJ_CLI"));
    EdtCliIE->setText(t("CM_IE_CLI"));
    EdtCliEndereco->setText(QStringList{t("CM_END_CLI"), t("CM_NUM_END"), t("CM_BAI_CLI")}.join(s(", ")));
    EdtCliCidade->setText(t("CM_CID_CLI"));
    EdtCliUF->setText(t("CM_UF_CLI"));
    m_prep->sUFDestinatario = t("CM_UF_CLI");
}

void TFrmPrepNFCe::mostraListaValidacao()
{
    // The list lies at the foot of a page that scrolls: its page made current and the list
    // brought into view, so that the notice that points at it is never read alone.
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->widget(i)->isAncestorOf(GridValidacao)) {
            PageControl->setCurrentIndex(i);
            if (auto* rolagem = qobject_cast<QScrollArea*>(PageControl->widget(i))) {
                rolagem->widget()->adjustSize();
                rolagem->ensureWidgetVisible(GridValidacao);
            }
            break;
        }
}

void TFrmPrepNFCe::colheCampos()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    colheCabecalho();
}

void TFrmPrepNFCe::BtnSalvarClick()
{
    salva();
}

void TFrmPrepNFCe::cxButton8Click()
{
    recalcula();
}

void TFrmPrepNFCe::BtnPreValidarClick()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !PedeSalvar())
        return;
    TValidacaoNFe validacao(*m_prep);
    bool bValida = false;
    try {
        bValida = validacao.ValidaNFCE(FrmNovoModuloNFE);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(s("Não foi possível validar a NFC-e.\n") + erro.Mensagem(), kAviso);
        recarrega();
        return;
    }
    mostraValidacao(validacao.Linhas());
    if (!bValida)
        mostraListaValidacao();
    m_p.Mensagens().Informacao(bValida ? s("NFC-e validada com sucesso. Ainda assim, é necessário verificar as informações antes "
                                           "de emitir a NFC-e.")
                                       : s("Podem existir problemas no preenchimento da NFC-e. Verifique."),
                               kAviso);
    // Unlike the NF-e window, the lines are not read again after a failed check.
    if (bValida)
        recarrega();
}

void TFrmPrepNFCe::BtnTransmitirClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    colheCampos();
    // The left Ctrl held as the user pressed: the emission date-time typed (the transmission
    // asks the right and logs it).
    const bool bCtrl = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
    Transmissao().Transmitir(haAlteracoes(), bCtrl);
    fechaNotaTransmissao();
    if (!Transmissao().Atualizada())
        recarrega();
    MostraProximoNumero();
}

void TFrmPrepNFCe::btnPoremailClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    colheCampos();
    Transmissao().EnviaPorEmail(haAlteracoes(), false);
    fechaNotaTransmissao();
}

void TFrmPrepNFCe::btnConfigClick()
{
    Janelas::AbreModal(s("TFrmConfigDanfe"), m_p, this);
    CarregaModuloNFE();
    MostraDocumento();
}

void TFrmPrepNFCe::BtnConvProducaoClick()
{
    // The NFC-e has no conversion: the command is there and does nothing.
}
