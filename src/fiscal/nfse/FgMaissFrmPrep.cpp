/*
 * Builds the window that prepares one RPS and moves its data between the controls and the row held
 * by m_prep. mostra copies the row into the controls, and colhe copies what was typed back into
 * the row. Handlers that depend on typed data call colhe first, stop if it refuses a value, let
 * m_prep do the work and then call mostra. m_valores pairs value controls with their columns, so
 * both directions run over the same list. The row is loaded by AbreRps, which showEvent calls if
 * the opener has not done so.
 */
#include "fiscal/nfse/FgMaissFrmPrep.h"

#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfse/FgMaissNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrepNFseFGMAISS);

namespace {

// Form key under which the state of chkNavegador is kept. The constructor and closeEvent both use
// it, so changing it in one place alone would separate what is stored from what is bound.
const QString kFormFgMaiss = QStringLiteral("frmprepnfsefgmaiss");

} // namespace

TFrmPrepNFseFGMAISS::TFrmPrepNFseFGMAISS(TDMPrincipal& principal, QWidget* pai)
    : TJanelaPrepNFSe(pai), m_p(principal), m_prep(std::make_unique<TPrepNFseFGMAISS>(principal))
{
    setWindowTitle(s("PREPARAR NFSE - FGMAISS"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    cxPageControl1 = new QTabWidget(this);
    lay->addWidget(cxPageControl1, 1);

    // "Destinatário": the taker as registered.
    auto* dest = new QWidget(cxPageControl1);
    auto* ld = new QVBoxLayout(dest);
    auto* grpCli = new QGroupBox(s("DADOS DO CLIENTE NA NFS-e"), dest);
    auto* fc = new QFormLayout(grpCli);
    // Besides creating the field, this registers it in m_cliente with its column of TAB_CAD_CLI.
    // mostra fills whatever is in that list, so a further taker field needs just one more call
    // here.
    auto campoCli = [&](QFormLayout* f, const char* rotulo, const char* coluna) {
        auto* e = new QLineEdit(f->parentWidget());
        e->setReadOnly(true);
        f->addRow(s(rotulo), e);
        m_cliente.append({e, s(coluna)});
    };
    campoCli(fc, "Razão Social", "CM_RAZ_SOC");
    campoCli(fc, "Pessoa", "CM_PES_SOA");
    campoCli(fc, "CNPJ", "CM_CNPJ_CLI");
    campoCli(fc, "IE", "CM_IE_CLI");
    auto* grpEnd = new QGroupBox(s("ENDEREÇO"), grpCli);
    auto* fe = new QFormLayout(grpEnd);
    campoCli(fe, "Logradouro", "CM_END_CLI");
    campoCli(fe, "Nº", "CM_NUM_END");
    campoCli(fe, "CEP", "CM_CEP_CLI");
    campoCli(fe, "Bairro", "CM_BAI_CLI");
    campoCli(fe, "Município", "CM_CID_CLI");
    campoCli(fe, "UF", "CM_UF_CLI");
    campoCli(fe, "Complemento", "CM_COM_PLE");
    fc->addRow(grpEnd);
    campoCli(fc, "Telefone 1", "CM_TEL1_CLI");
    campoCli(fc, "Fantasia", "CM_NOM_FAN");
    campoCli(fc, "e-mail SPED", "CM_MAIL_SPED");
    ld->addWidget(grpCli);
    btnEditaCli = new QPushButton(s("Alterar dados do Cliente"), dest);
    btnEditaCli->setObjectName(s("btnEditaCli"));
    ld->addWidget(btnEditaCli, 0, Qt::AlignLeft);
    cxPageControl1->addTab(dest, s("Destinatário"));

    // "RPS".
    auto* pagRps = new QWidget(cxPageControl1);
    auto* lr = new QVBoxLayout(pagRps);
    auto* grpRps = new QGroupBox(s("DADOS DO RPS"), pagRps);
    auto* gr = new QHBoxLayout(grpRps);
    auto soLeitura = [](QWidget* dono, const char* nome) {
        auto* e = new QLineEdit(dono);
        e->setObjectName(s(nome));
        e->setReadOnly(true);
        return e;
    };
    EdtNumRps = soLeitura(grpRps, "EdtNumRps");
    gr->addWidget(new QLabel(s("Número"), grpRps));
    gr->addWidget(EdtNumRps);
    auto* grpEmi = new QGroupBox(s("EMISSÃO"), grpRps);
    auto* fem = new QFormLayout(grpEmi);
    EdtData = soLeitura(grpEmi, "EdtData");
    EdtSituacao = soLeitura(grpEmi, "EdtSituacao");
    fem->addRow(s("Data"), EdtData);
    fem->addRow(s("Situação"), EdtSituacao);
    gr->addWidget(grpEmi);
    EdtAmbiente = soLeitura(grpRps, "EdtAmbiente");
    gr->addWidget(new QLabel(s("Ambiente"), grpRps));
    gr->addWidget(EdtAmbiente);
    lr->addWidget(grpRps);
    auto* sub = new QTabWidget(pagRps);
    auto* pagSv = new QWidget(sub);
    auto* fs = new QGridLayout(pagSv);
    EdtItem = new QLineEdit(pagSv);
    EdtItem->setObjectName(s("EdtItem"));
    // Five characters fit a code written as "01.01".
    EdtItem->setMaxLength(5);
    auto* Image4 = new QToolButton(pagSv);
    Image4->setObjectName(s("Image4"));
    Image4->setText(s("..."));
    EdtLocal = soLeitura(pagSv, "EdtLocal");
    cxButton3 = new QPushButton(s("Emitente"), pagSv);
    cxButton2 = new QPushButton(s("Destinatário"), pagSv);
    fs->addWidget(new QLabel(s("Item da lista de Serviço:"), pagSv), 0, 0);
    fs->addWidget(EdtItem, 0, 1);
    fs->addWidget(Image4, 0, 2);
    fs->addWidget(new QLabel(s("Local da prestação"), pagSv), 1, 0);
    fs->addWidget(EdtLocal, 1, 1);
    fs->addWidget(cxButton3, 1, 2);
    fs->addWidget(cxButton2, 1, 3);
    fs->addWidget(new QLabel(s("Discriminação"), pagSv), 2, 0);
    MemoDiscr = new QPlainTextEdit(pagSv);
    MemoDiscr->setObjectName(s("MemoDiscr"));
    fs->addWidget(MemoDiscr, 3, 0, 1, 4);
    btnCarregDescrSV = new QPushButton(s("Carregar descrição dos serviços"), pagSv);
    btnCarregDescrSV->setObjectName(s("btnCarregDescrSV"));
    fs->addWidget(btnCarregDescrSV, 4, 0, 1, 2);
    sub->addTab(pagSv, s("SERVIÇO"));
    auto* pagVal = new QWidget(sub);
    auto* fv = new QGridLayout(pagVal);
    int linha = 0, coluna = 0;
    // Creates a money or rate field with two decimals, places it in the next free cell and
    // registers it in m_valores. Being in that list is what makes mostra fill it and colhe read it
    // back.
    auto valor = [&](const char* rotulo, const char* col) {
        auto* e = new TEditValor(pagVal);
        e->setObjectName(s("Edt") + s(col));
        e->DefineFormato(2, true);
        fv->addWidget(new QLabel(s(rotulo), pagVal), linha, coluna);
        fv->addWidget(e, linha, coluna + 1);
        // Each field takes two grid columns, label and editor, so a row holds three. Serviços,
        // Aliquota and ISS go to columns 0, 2 and 4; the count then reaches 6 and the next field
        // starts at column 0 of row 1.
        if ((coluna += 2) == 6) {
            coluna = 0;
            ++linha;
        }
        m_valores.append({e, s(col)});
        return e;
    };
    EdtValSv = valor("Serviços", "CM_VAL_SV");
    EdtAlqIss = valor("Aliquota ISS (%)", "CM_ALQ_ITEM_SV");
    EdtIss = valor("ISS", "CM_VAL_ISS");
    CbxIssRet = new QComboBox(pagVal);
    CbxIssRet->setObjectName(s("CbxIssRet"));
    // mostra selects by position, 0 for "S" and 1 for "N", while colhe reads the item's data.
    // Changing the order of these two items means changing mostra too.
    CbxIssRet->addItem(s("Sim"), s("S"));
    CbxIssRet->addItem(s("Não"), s("N"));
    fv->addWidget(new QLabel(s("ISS Retido"), pagVal), linha, coluna);
    fv->addWidget(CbxIssRet, linha, coluna + 1);
    // The combo is not placed by the helper, so its two columns are counted by hand. It sits at
    // column 0 of row 1, so no row change can fall here and the next field lands at column 2.
    coluna += 2;
    EdtIssRet = valor("ISS Retido", "CM_VAL_ISS_RET");
    EdtPis = valor("PIS", "CM_VAL_PIS");
    EdtCofins = valor("COFINS", "CM_VAL_COFINS");
    EdtInss = valor("INSS", "CM_VAL_INSS");
    EdtIrrf = valor("IRRF", "CM_VAL_IRRF");
    EdtCsll = valor("CSLL", "CM_VAL_CSLL");
    EdtDescIncond = valor("Desc. incond.", "CM_DESC_INCOND");
    EdtDescCond = valor("Desc. condicional", "CM_DESC_COND");
    EdtValNFSe = valor("Valor NFs-e ", "CM_VAL_NFSE");
    cxButton9 = new QPushButton(s("Recalcular"), pagVal);
    // The last value field stands alone in row 4 and leaves linha at 4, so the button needs the
    // row after it, 5.
    fv->addWidget(cxButton9, linha + 1, 0, 1, 2);
    sub->addTab(pagVal, s("VALORES"));
    lr->addWidget(sub, 1);
    cxPageControl1->addTab(pagRps, s("RPS"));
    cxPageControl1->setCurrentIndex(1);

    chkNavegador = new QCheckBox(s("Após a emissão, imprimir no navegador padrão"), this);
    chkNavegador->setObjectName(s("chkNavegador"));
    lay->addWidget(chkNavegador);
    auto* botoes = new QHBoxLayout;
    BtnSalvar = new QPushButton(s("Salvar"), this);
    cxButton4 = new QPushButton(s("Emitir"), this);
    cxButton5 = new QPushButton(s("Imprimir"), this);
    cxButton7 = new QPushButton(s("Configurações"), this);
    cxButton8 = new QPushButton(s("Excluir RPS"), this);
    auto* btnVideoAula2 = new QToolButton(this);
    btnVideoAula2->setText(s("?"));
    btnVideoAula2->setToolTip(s("Instruções"));
    for (QWidget* b : std::initializer_list<QWidget*>{BtnSalvar, cxButton4, cxButton5, cxButton7, cxButton8, btnVideoAula2})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    PopImpPdf = new QMenu(this);
    PopImpPdf->setObjectName(s("PopImpPdf"));
    PopImpPdf->addAction(s("Imprimir"));
    PopImpPdf->addAction(s("Salvar em PDF."));
    // Hooks through which the preparation object reaches the screen: a print menu at the mouse
    // position and a text prompt. It belongs to this window, which is why capturing this is
    // enough.
    m_prep->MenuImpressao = [this] { PopImpPdf->popup(QCursor::pos()); };
    m_prep->PedeTexto = EmitenteNFSe::CaixaDeTexto(this);

    connect(btnVideoAula2, &QToolButton::clicked, this, [this] {
        const QUrl u = Instalacao::PaginaDoSite(s("/video-aula/video-aulas.asp?tema=emissao-nfse"));
        if (u.isEmpty() || !u.isValid() || !QDesktopServices::openUrl(u))
            m_p.Mensagens().Informacao(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFseFGMAISS::BtnSalvarClick);
    connect(cxButton4, &QPushButton::clicked, this, &TFrmPrepNFseFGMAISS::cxButton4Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFrmPrepNFseFGMAISS::cxButton7Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFrmPrepNFseFGMAISS::cxButton8Click);
    connect(cxButton9, &QPushButton::clicked, this, &TFrmPrepNFseFGMAISS::cxButton9Click);
    connect(btnCarregDescrSV, &QPushButton::clicked, this, [this] {
        // What was typed must be in the row before the operation, because mostra afterwards
        // rewrites the controls from the row and would otherwise wipe it out. A refused value
        // cancels the whole action.
        if (!colhe())
            return;
        m_prep->CarregaDescricao();
        mostra();
    });
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        if (!colhe())
            return;
        // true takes the place of service from the taker's button; the issuer's button below
        // passes false.
        m_prep->LocalDoServico(true);
        mostra();
    });
    connect(cxButton3, &QPushButton::clicked, this, [this] {
        if (!colhe())
            return;
        m_prep->LocalDoServico(false);
        mostra();
    });
    connect(Image4, &QToolButton::clicked, this, [this] {
        if (!colhe())
            return;
        // The optional is empty when no municipality was chosen, and the place then stays as it
        // was.
        if (const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", QString()}}).Escolha<TMunicipio>())
            m_prep->LocalEscolhido(municipio->ibge);
        mostra();
    });
    connect(btnEditaCli, &QPushButton::clicked, this, [this] {
        if (!m_p.TemAutorizacao(TPrepNFSeZv::kTelaCadCli)) {
            m_p.Mensagens().Informacao(s("Usuário logado não tem acesso ao cadastro de cliente."), kAviso);
            return;
        }
        // mostra reads the taker from the database again, so changes made in that window appear
        // here on return.
        Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_prep->iCodCli}});
        mostra();
    });
    // Edits reach the row only through colhe, so until then this is what enables the save button.
    // The flag keeps the filling done by mostra from counting as an edit.
    auto mudou = [this] {
        if (!m_bMostrando)
            BtnSalvar->setEnabled(true);
    };
    // findChildren sees only the fields that exist at this moment, so they must be created above
    // this loop. textEdited reacts to typing and not to setText.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, mudou);
    connect(MemoDiscr, &QPlainTextEdit::textChanged, this, [this, mudou] {
        // The description holds at most 720 characters.
        if (MemoDiscr->toPlainText().size() > 720) {
            // Setting the text would emit textChanged and enter this handler again. A pasted text
            // of 725 characters keeps its first 720.
            const QSignalBlocker b(MemoDiscr);
            MemoDiscr->setPlainText(MemoDiscr->toPlainText().left(720));
        }
        mudou();
    });
    // activated comes only from a choice by the user, unlike a change of index made by mostra.
    connect(CbxIssRet, &QComboBox::activated, this, mudou);
    m_p.setStorage(kFormFgMaiss, s("chknavegador"), s("qcheckbox"), s("Checked"), chkNavegador);
    m_p.LigaPrevineFormHide(this);
}

TFrmPrepNFseFGMAISS::~TFrmPrepNFseFGMAISS() = default;

// Marks the window as opened before anything else, so an opener that calls this before showing it
// does not get a second load from showEvent. The order's codes and totals are handed over before
// Abre runs. The controls are refreshed even when Abre returns false, and that result goes back to
// the caller.
bool TFrmPrepNFseFGMAISS::AbreRps()
{
    m_bAberto = true;
    m_prep->iCodOs = iCodOs;
    m_prep->iCodCli = iCodCli;
    m_prep->iTotSv = iTotSv;
    m_prep->iTotDesc = iTotDesc;
    const bool ok = m_prep->Abre(iCodRps);
    mostra();
    return ok;
}

// A window can receive several show events, for instance after being hidden. Only the first may
// load the RPS, since a later load would replace what is being edited.
void TFrmPrepNFseFGMAISS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bAberto)
        AbreRps();
}

// Rewrites the controls from the row, so text typed since the last colhe is lost. The save button
// is set at the end from Editando, which overrides whatever the edit signals had done to it.
void TFrmPrepNFseFGMAISS::mostra()
{
    m_bMostrando = true;
    // Unlike textEdited on the line fields, textChanged also fires when the program sets the text.
    const QSignalBlocker b(MemoDiscr);
    const TPrepNFseFGMAISS& p = *m_prep;
    EdtNumRps->setText(p.Texto(s("CM_NUM_RPS")));
    EdtData->setText(p.Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
    EdtSituacao->setText(p.Texto(s("CM_STA_TUS")).trimmed());
    // Any value other than "S", an empty one included, is shown as production.
    EdtAmbiente->setText(p.Texto(s("CM_HOMOLOGACAO")).trimmed() == QLatin1String("S") ? s("Homologação") : s("Produção"));
    EdtItem->setText(p.Texto(s("CM_COD_ITEM_SV")).trimmed());
    EdtLocal->setText(p.Texto(s("CM_MUN_CIP")).trimmed());
    // Line breaks are stored as carriage returns: "a\rb" appears as two lines, and colhe makes the
    // opposite exchange.
    MemoDiscr->setPlainText(QString(p.Texto(s("CM_DISCR_SV"))).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    for (const auto& [e, c] : m_valores)
        e->DefineValor(TCentavos::DeColuna(p.Campo(c)).Reais());
    CbxIssRet->setCurrentIndex(p.Texto(s("CM_ISS_RET")).trimmed() == QLatin1String("S") ? 0 : 1);
    // The taker comes from the client register and not from the RPS, so the page shows the
    // register as it is now.
    const QVariantMap cli = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {p.Campo(s("CM_COD_CLI"))});
    for (auto& [e, c] : m_cliente) {
        QString v = cli.value(c).toString();
        if (c == QLatin1String("CM_PES_SOA"))
            v = v.trimmed() == QLatin1String("F") ? s("Física") : s("Jurídica");
        e->setText(v);
    }
    BtnSalvar->setEnabled(p.Editando());
    m_bMostrando = false;
}

// Text, values and the ISS choice are written only when they differ from the row, so untouched
// controls do not alter it. A refused value stops the loop at once: the item, the text and the
// values before it are already in the row by then.
bool TFrmPrepNFseFGMAISS::colhe()
{
    TPrepNFseFGMAISS& p = *m_prep;
    p.Altera(s("CM_COD_ITEM_SV"), EdtItem->text().trimmed());
    // The stored text keeps the line breaks as carriage returns.
    const QString d = MemoDiscr->toPlainText().left(720).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (d != p.Texto(s("CM_DISCR_SV")))
        p.Altera(s("CM_DISCR_SV"), d);
    for (const auto& [e, c] : m_valores) {
        double v = 0;
        if (!e->LeValor(v)) {
            m_p.Mensagens().Aviso(e->Recusa(c), kAviso);
            return false;
        }
        // Both sides are compared in cents, so 150.1 typed against a stored 150.10 is no change
        // and floating-point noise does not count as an edit.
        if (TCentavos::DeReais(v) != TCentavos::DeColuna(p.Campo(c)))
            p.Altera(c, v);
    }
    const QString ret = CbxIssRet->currentData().toString();
    if (ret != p.Texto(s("CM_ISS_RET")).trimmed())
        p.Altera(s("CM_ISS_RET"), ret);
    return true;
}

void TFrmPrepNFseFGMAISS::BtnSalvarClick()
{
    if (!colhe())
        return;
    m_prep->Salva();
    mostra();
}

void TFrmPrepNFseFGMAISS::cxButton4Click()
{
    if (!colhe())
        return;
    // Handed over right before issuing, so the state of the box at the moment of the click is the
    // one that counts.
    m_prep->bNavegador = chkNavegador->isChecked();
    m_prep->Emitir();
    mostra();
}

void TFrmPrepNFseFGMAISS::cxButton7Click()
{
    Janelas::AbreModal(s("TFrmConfigFGMAISS"), m_p, this);
    mostra();
}

void TFrmPrepNFseFGMAISS::cxButton8Click()
{
    // The window closes only when the deletion went through; otherwise it stays open on the same
    // RPS.
    if (m_prep->ExcluirRPS())
        done(QDialog::Accepted);
}

void TFrmPrepNFseFGMAISS::cxButton9Click()
{
    // The question comes before colhe, so answering no leaves both the row and the controls
    // untouched.
    if (!m_p.Mensagens().Pergunta(s("Deseja recalcular o RPS?"), kPergunta))
        return;
    if (!colhe())
        return;
    m_prep->RecalcRPS();
    mostra();
}

void TFrmPrepNFseFGMAISS::closeEvent(QCloseEvent* e)
{
    // Editando knows only about the row, so the controls are collected first; otherwise text typed
    // just before closing would go unnoticed. Answering no discards the changes through Cancela.
    if (colhe() && m_prep->Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no RPS?"), kAviso))
            m_prep->Salva();
        else
            m_prep->Cancela();
    }
    // The browser preference is kept whatever the answer about the RPS was.
    m_p.CadastraStorage(kFormFgMaiss, s("chknavegador"), s("qcheckbox"), s("Checked"), chkNavegador->isChecked() ? s("S") : s("N"));
    QDialog::closeEvent(e);
}
