// The NF-e window's "NF-e", "PRÉ-VISUALIZAÇÃO" and "NF-e REFERENCIADA" pages.
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FerramentasNFe.h"
#include "fiscal/nfe/preparacao/FrmSelMsgFisco.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/NaturezasNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>


QWidget* TFrmNovoPrepNFE::montaNFe()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    int iLinha = 0;
    const auto campo = [&](const QString& rotulo, QWidget* c) {
        const int col = (iLinha % 2) * 2;
        g->addWidget(new QLabel(rotulo, w), iLinha / 2, col);
        g->addWidget(c, iLinha / 2, col + 1);
        ++iLinha;
    };
    // A field with its command beside it.
    const auto comBotao = [w](QWidget* c, QPushButton* b) {
        auto* par = new QWidget(w);
        auto* h = new QHBoxLayout(par);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c, 1);
        h->addWidget(b);
        return par;
    };
    EdtNatOpe = textoCabecalho("EdtNatOpe", s("CM_NAT_OPE"), 100);
    BtnNatOpe = Botao(w, "BtnNatOpe", s("..."));
    BtnNatOpe->setToolTip(s("Selecionar natureza da operação"));
    connect(BtnNatOpe, &QPushButton::clicked, this, &TFrmNovoPrepNFE::Image2MouseUp);
    campo(s("Natureza da operação:"), comBotao(EdtNatOpe, BtnNatOpe));
    EdtModelo = textoCabecalho("EdtModelo", s("CM_MOD_ELO"));
    EdtModelo->setReadOnly(true);
    campo(s("Modelo:"), EdtModelo);
    EdtSerie = textoCabecalho("EdtSerie", s("CM_SER_IE"), 3);
    campo(s("Série:"), EdtSerie);
    EdtProxNumNF = Leitura(w, "EdtProxNumNF");
    BtnAlterarNum = Botao(w, "BtnAlterarNum", s("Alterar Nº"));
    connect(BtnAlterarNum, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton7Click);
    campo(s("Próximo número:"), comBotao(EdtProxNumNF, BtnAlterarNum));
    const auto campoData = [&](QDateEdit*& e, const char* nome, const QString& sColuna) {
        e = new QDateEdit(w);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(s("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        e->setSpecialValueText(s(" "));
        e->setMinimumDate(QDate(1900, 1, 1));
        QDateEdit* d = e;
        m_campos.append({sColuna,
                         [this, d, sColuna] {
                             const QDate dt = m_prep->Documento().Cabecalho().Valor(sColuna).toDate();
                             d->setDate(dt.isValid() ? dt : d->minimumDate());
                         },
                         [this, d, sColuna] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             if (d->date() != d->minimumDate() && d->date() != cab.Valor(sColuna).toDate())
                                 cab.Define(sColuna, d->date());
                         }});
        ligaEdicao(e);
    };
    campoData(EdtDatEmi, "EdtDatEmi", s("CM_DAT_EMI"));
    campo(s("Data de emissão:"), EdtDatEmi);
    campoData(EdtDatEntSai, "EdtDatEntSai", s("CM_DAT_ENT_SAI"));
    campo(s("Data de entrada/saída:"), EdtDatEntSai);
    CmbFinalidade = comboCodigos(this, "CmbFinalidade", s("CM_FIN_ALD"),
                                 {{1, s("1 - NF-e normal")},
                                  {2, s("2 - NF-e complementar")},
                                  {3, s("3 - NF-e de ajuste")},
                                  {4, s("4 - Devolução/Retorno")}});
    campo(s("Finalidade:"), CmbFinalidade);
    CmbTipOpe = comboCodigos(this, "CmbTipOpe", s("CM_TIP_OPE"), {{0, s("0 - Entrada")}, {1, s("1 - Saída")}});
    campo(s("Tipo da operação:"), CmbTipOpe);
    CmbDestino = comboCodigos(this, "CmbDestino", s("CM_DES_TINO"),
                              {{1, s("1 - Operação interna")}, {2, s("2 - Operação interestadual")}, {3, s("3 - Operação com exterior")}});
    campo(s("Destino da operação:"), CmbDestino);
    CmbConsuFinal = comboCodigos(this, "CmbConsuFinal", s("CM_CONSU_FINAL"), {{0, s("0 - Normal")}, {1, s("1 - Consumidor final")}});
    campo(s("Consumidor:"), CmbConsuFinal);
    CmbIndPres = comboCodigos(this, "CmbIndPres", s("CM_IND_PRES"),
                              {{0, s("0 - Não se aplica")},
                               {1, s("1 - Operação presencial")},
                               {2, s("2 - Operação não presencial, pela Internet")},
                               {3, s("3 - Operação não presencial, Teleatendimento")},
                               {4, s("4 - NFC-e em operação com entrega a domicílio")},
                               {9, s("9 - Operação não presencial, outros")}});
    campo(s("Presença do comprador:"), CmbIndPres);
    // Written on the note only for a sale at a distance (2, 3, 4, 9).
    CmbIndIntermed = comboCodigos(this, "CmbIndIntermed", s("CM_IND_INTERMED"),
                                  {{0, s("0 - Sem intermediador (site ou plataforma própria)")},
                                   {1, s("1 - Site ou plataforma de terceiros (intermediador)")}});
    campo(s("Intermediador:"), CmbIndIntermed);
    EdtCnpjIntermed = textoCabecalho("EdtCnpjIntermed", s("CM_CNPJ_INTERMED"), 18);
    campo(s("CNPJ do intermediador:"), EdtCnpjIntermed);
    EdtIdIntermed = textoCabecalho("EdtIdIntermed", s("CM_ID_INTERMED"), 60);
    campo(s("Identificação no intermediador:"), EdtIdIntermed);
    // Normal, or the contingency authority of the shop's state (the one the module sends to); SCAN
    // is gone from the layout (3 is the NFF special regime) and EPEC needs its event first.
    const int iSVC = TFrmNovoModuloNFE::TipoEmissaoSVC(RelogioFiscal::UFEmpresa(m_p.DBAUTO()));
    QList<QPair<int, QString>> tipos{{1, s("1 - Normal")}};
    if (iSVC == 6 || iSVC == 7)
        tipos.append({iSVC, iSVC == 6 ? s("6 - Contingência SVC-AN") : s("7 - Contingência SVC-RS")});
    CmbTipEmi = comboCodigos(this, "CmbTipEmi", s("CM_TIP_EMI"), tipos);
    campo(s("Tipo de emissão:"), CmbTipEmi);
    EdtDatDPEC = Leitura(w, "EdtDatDPEC");
    m_campos.append({s("CM_DAT_DPEC"),
                     [this] {
                         const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QDate d = cab.Valor(s("CM_DAT_DPEC")).toDate();
                         const QTime h = cab.Valor(s("CM_HOR_DPEC")).toTime();
                         EdtDatDPEC->setText(d.isValid() ? d.toString(s("dd/MM/yyyy")) + (h.isValid() ? s(" ") + h.toString(s("HH:mm:ss")) : QString())
                                                         : QString());
                     },
                     [] {}});
    campo(s("Data/hora da contingência:"), EdtDatDPEC);
    EdtJustDPEC = textoCabecalho("EdtJustDPEC", s("CM_JUST_DPEC"), 255);
    campo(s("Justificativa da contingência:"), EdtJustDPEC);
    const auto memo = [&](QPlainTextEdit*& m, const char* nome, const QString& sColuna) {
        m = new QPlainTextEdit(w);
        m->setObjectName(QString::fromLatin1(nome));
        QPlainTextEdit* e = m;
        m_campos.append({sColuna, [this, e, sColuna] { e->setPlainText(m_prep->Documento().Cabecalho().Texto(sColuna)); },
                         [this, e, sColuna] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             QString sAtual = cab.Texto(sColuna);
                             // The texts joined with a carriage return alone (the vehicle lines, a
                             // message added) show as lines too: untouched, they stay as stored.
                             sAtual.replace(s("\r\n"), s("\n"));
                             sAtual.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                             const QString t = e->toPlainText();
                             if (t != sAtual)
                                 cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t));
                         }});
        ligaEdicao(m);
    };
    memo(MemoInfoContribuinte, "MemoInfoContribuinte", s("CM_INFO_ADI_CONTRIBUINTE"));
    memo(MemoInfoFisco, "MemoInfoFisco", s("CM_INFO_AD_FISCO"));
    const int iFim = (iLinha + 1) / 2;
    g->addWidget(new QLabel(s("Informações adicionais de interesse do contribuinte:"), w), iFim, 0, 1, 4);
    g->addWidget(MemoInfoContribuinte, iFim + 1, 0, 1, 4);
    g->addWidget(new QLabel(s("Informações adicionais de interesse do fisco:"), w), iFim + 2, 0, 1, 2);
    BtnSelInfoAdi = Botao(w, "BtnSelInfoAdi", s("Selecionar"));
    BtnDadosOS = Botao(w, "BtnDadosOS", s("Preencher com dados da OS"));
    connect(BtnSelInfoAdi, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnSelInfoAdiClick);
    connect(BtnDadosOS, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnDadosOSClick);
    auto* hInfo = new QHBoxLayout;
    hInfo->addStretch();
    hInfo->addWidget(BtnSelInfoAdi);
    hInfo->addWidget(BtnDadosOS);
    g->addLayout(hInfo, iFim + 2, 2, 1, 2);
    g->addWidget(MemoInfoFisco, iFim + 3, 0, 1, 4);
    return w;
}
QWidget* TFrmNovoPrepNFE::montaPreVisu()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    chkPreVisu = new QCheckBox(s("Abrir pré-vizualização em formato de impressão"), w);
    chkPreVisu->setObjectName(s("chkPreVisu"));
    v->addWidget(chkPreVisu);
    BtnAtualizaPreVisu = Botao(w, "BtnAtualizaPreVisu", s("Atualizar pré-visualização"));
    connect(BtnAtualizaPreVisu, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton6Click);
    v->addWidget(BtnAtualizaPreVisu, 0, Qt::AlignLeft);
    LblPreVisu = new QLabel(w);
    LblPreVisu->setObjectName(s("LblPreVisu"));
    LblPreVisu->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(LblPreVisu);
    v->addStretch();
    // No PDF view is built into the program: the system's viewer shows the preview.
    AbrePdf = [](const QString& sPdf) { return QDesktopServices::openUrl(QUrl::fromLocalFile(sPdf)); };
    return w;
}

QWidget* TFrmNovoPrepNFE::montaNFeRef()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    EdtChaveRef = textoCabecalho("EdtChaveRef", s("CM_CHV_NFE_REF"), 44);
    f->addRow(s("Chave da NF-e referenciada:"), EdtChaveRef);
    BtnSelNFeRef = Botao(w, "BtnSelNFeRef", s("Selecionar NF-e"));
    connect(BtnSelNFeRef, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton28Click);
    f->addRow(QString(), BtnSelNFeRef);
    return w;
}

bool TFrmNovoPrepNFE::editaCabecalho()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return false;
    aoEditar();
    if (!m_bEditando)
        return false;
    colheCampos();
    return true;
}

void TFrmNovoPrepNFE::mostraAlteracao()
{
    MostraDocumento();
    AtualizaSalvar();
}

void TFrmNovoPrepNFE::cxButton7Click()
{
    if (!editaCabecalho())
        return;
    if (!m_p.Mensagens().Pergunta(
            s("O programa preenche o número da NF-e automaticamente.\rUtilize essa função para informar um número da "
              "NF-e manualmente. Atenção às duplicidades de NF-e.\rDeseja alterar/informar o número dessa NF-e "
              "manualmente?"),
            kPergunta))
        return;
    QInputDialog caixa(this);
    caixa.setObjectName(s("InputNumNFe"));
    caixa.setWindowTitle(s("Informe o número da NF-e:"));
    caixa.setLabelText(s("Informe o número da NF-e:"));
    caixa.setInputMode(QInputDialog::TextInput);
    if (caixa.exec() != QDialog::Accepted)
        return;
    if (FerramentasNFe::AlteraNumero(*m_prep, caixa.textValue()))
        mostraAlteracao();
}

void TFrmNovoPrepNFE::Image2MouseUp()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    const QString sNat = Janelas::AbreEscolhaEsmaecido(s("TFrmSelNatOpe"), m_p, this).Escolha<QString>().value_or(QString());
    if (sNat.isEmpty() || !editaCabecalho())
        return;
    if (NaturezasNFe::AplicaNatureza(*m_prep, sNat))
        mostraAlteracao();
}

void TFrmNovoPrepNFE::BtnSelInfoAdiClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    // What was typed in the memo goes into the header first, so that the text chosen is added to it.
    colheCampos();
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmSelMsgFisco"), m_p, this);
    auto* sel = qobject_cast<TFrmSelMsgFisco*>(janela.get());
    if (!sel)
        return;
    sel->pPrep = m_prep.get();
    m_p.AlphaBlend(window(), true);
    const int r = sel->exec();
    m_p.AlphaBlend(window(), false);
    if (r != QDialog::Accepted)
        return;
    // The window wrote into the header once the document's guard let it.
    m_bEditando = true;
    mostraAlteracao();
}

void TFrmNovoPrepNFE::BtnDadosOSClick()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    QStringList linhas;
    try {
        linhas = FerramentasNFe::LinhasVeiculos(*m_prep);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    if (linhas.isEmpty()) {
        m_p.Mensagens().Aviso(s("Função disponível apenas para NF-e originadas a partir de uma ou mais OS."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja adicionar os dados do veículo no campo informações adicionais?"), kPergunta))
        return;
    if (!editaCabecalho())
        return;
    TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    cab.Define(s("CM_INFO_AD_FISCO"), FerramentasNFe::InfoComVeiculos(cab.Texto(s("CM_INFO_AD_FISCO")), linhas).left(2000));
    mostraAlteracao();
}

void TFrmNovoPrepNFE::cxButton6Click()
{
    const int iCod = m_prep->Documento().CodDanfe();
    if (iCod <= 0 || !PedeSalvar())
        return;
    if (!m_modulo)
        CarregaModuloNFE();
    if (!m_modulo)
        return;
    LblPreVisu->clear();
    const bool bImprime = chkPreVisu->isChecked();
    const QString sPdf = m_modulo->ArquivoTemporario(s("PRENFE_%1.PDF").arg(iCod));
    const bool bGerou = FerramentasNFe::GeraPreVisualizacao(*m_prep, *m_modulo, bImprime, sPdf);
    // The build stored the preview's XML in the header.
    recarrega();
    if (bGerou) {
        LblPreVisu->setText(sPdf);
        if (AbrePdf)
            AbrePdf(sPdf);
    } else if (!bImprime) {
        m_p.Mensagens().Aviso(s("Não foi possível gerar a pré-visualização da NF-e."), kAviso);
    }
}

void TFrmNovoPrepNFE::cxButton28Click()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    const QString sChave = zvAuxiliar::CaracteresDaChave(Janelas::AbreEscolhaEsmaecido(s("TFrmSelNFe"), m_p, this).Escolha<QString>().value_or(QString())).trimmed();
    if (sChave.isEmpty() || !editaCabecalho())
        return;
    m_prep->Documento().Cabecalho().Define(s("CM_CHV_NFE_REF"), sChave);
    mostraAlteracao();
}
