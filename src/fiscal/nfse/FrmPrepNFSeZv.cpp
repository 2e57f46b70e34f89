#include "fiscal/nfse/FrmPrepNFSeZv.h"

#include "core/Calendario.h"
#include "dfe/nfse/NFSeNacional.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "dfe/core/Estados.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrepNFSeZv);

namespace {

using TOpcoesPrepNFSeZv = QList<QPair<QString, QString>>;

QComboBox* comboPrepNFSeZv(QWidget* pai, const char* nome, const TOpcoesPrepNFSeZv& opcoes)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    for (const auto& o : opcoes)
        c->addItem(o.first, o.second);
    // Long captions ("6 - Exigibilidade suspensa por ...") show in the open list, not in the width.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    return c;
}

void escolhePrepNFSeZv(QComboBox* c, const QString& valor)
{
    c->setCurrentIndex(c->findData(valor.trimmed()));
}

TOpcoesPrepNFSeZv naturezasPrepNFSeZv()
{
    TOpcoesPrepNFSeZv r{{s("1 - Tributação no município"), QStringLiteral("1")},
                        {s("2 - Tributação fora do município"), QStringLiteral("2")},
                        {s("3 - Isenção"), QStringLiteral("3")},
                        {QStringLiteral("4 - Imune"), QStringLiteral("4")},
                        {s("5 - Exigibilidade suspensa por decisão judicial"), QStringLiteral("5")},
                        {QStringLiteral("6 - Exigibilidade suspensa por procedimento administrativo"), QStringLiteral("6")},
                        {s("7 - Não Incidência"), QStringLiteral("7")}};
    QList<int> codigos{9, 11, 12, 14};
    for (int i = 50; i <= 72; ++i)
        codigos << i;
    codigos << 78 << 79 << 101 << 111 << 121 << 201 << 301 << 501 << 511 << 541 << 551 << 601 << 701;
    for (int c : codigos)
        r << qMakePair(QString::number(c), QString::number(c));
    return r;
}


} // namespace

TFrmPrepNFSeZv::TFrmPrepNFSeZv(TDMPrincipal& principal, QWidget* parent, IJanelasNFSeZv* janelas)
    : QDialog(parent), m_p(principal), m_tela(janelas ? nullptr : std::make_unique<TJanelasNFSeZvTela>(this)),
      m_prep(std::make_unique<TPrepNFSeZv>(principal, janelas ? *janelas : *m_tela))
{
    setObjectName(QStringLiteral("FrmPrepNFSeZv"));
    setWindowTitle(QStringLiteral("PREPARAR NFS-e"));
    // A row of the national DPS's rules the program cannot use is told where the NFS-e is made.
    Calendario::AvisaProblemas(m_p.Mensagens(), zvnfs::Nacional::RegrasDoCalendario(), QStringLiteral("a NFS-e nacional"));
    m_prep->InformeTexto = [this](const QString& sTitulo, const QString& sPrompt, QString& sValor) {
        bool ok = false;
        sValor = QInputDialog::getText(this, sTitulo, sPrompt, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    auto* lay = new QVBoxLayout(this);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    lay->addWidget(cxPageControl1, 1);

    // ---- Destinatário ----
    m_abaTomador = TomadorRpsNFSe::AbaTomador(cxPageControl1, {"cxButton22", "cxButton21", "btnEditaCli", "cxButton20"});
    cxButton22 = m_abaTomador.BtnCliente;
    cxButton21 = m_abaTomador.BtnSeguradora;
    btnEditaCli = m_abaTomador.BtnEditaCliente;
    cxButton20 = m_abaTomador.BtnEditaSeguradora;
    GrpCliente = m_abaTomador.GrpCliente;
    GrpSeguradora = m_abaTomador.GrpSeguradora;
    LblTomador = m_abaTomador.LblTomador;
    LblSeguradora = m_abaTomador.LblSeguradora;

    // ---- RPS ----
    auto* pgRps = new QWidget(cxPageControl1);
    auto* layRps = new QVBoxLayout(pgRps);
    auto* grade = new QGridLayout;
    EdtNumRps = CriaSomenteLeitura(pgRps, "EdtNumRps");
    EdtSerie = cria<QLineEdit>(pgRps, "EdtSerie");
    CbxTipoRps = comboPrepNFSeZv(pgRps, "CbxTipoRps",
                                 {{QStringLiteral("RPS"), QStringLiteral("1")},
                                  {QStringLiteral("Nota Fiscal Conjugada (Mista)"), QStringLiteral("2")},
                                  {QStringLiteral("Cupom"), QStringLiteral("3")}});
    EdtDataEmi = CriaSomenteLeitura(pgRps, "EdtDataEmi");
    EdtHoraEmi = CriaSomenteLeitura(pgRps, "EdtHoraEmi");
    EdtProtocolo = CriaSomenteLeitura(pgRps, "EdtProtocolo");
    EdtSituacao = CriaSomenteLeitura(pgRps, "EdtSituacao");
    CbxNatureza = comboPrepNFSeZv(pgRps, "CbxNatureza", naturezasPrepNFSeZv());
    ChkRegEsp = new QCheckBox(s("Regime especial de Tributação"), pgRps);
    ChkRegEsp->setObjectName(QStringLiteral("ChkRegEsp"));
    ChkSimples = new QCheckBox(QStringLiteral("Simples Nacional"), pgRps);
    ChkSimples->setObjectName(QStringLiteral("ChkSimples"));
    ChkIncentivo = new QCheckBox(QStringLiteral("Incentivador cultural"), pgRps);
    ChkIncentivo->setObjectName(QStringLiteral("ChkIncentivo"));
    TOpcoesPrepNFSeZv regimes;
    for (const auto& [rotulo, codigo] : ControlesNFSe::RegimesZv())
        regimes.append({QString::fromUtf8(rotulo), QLatin1String(codigo)});
    CbxRegime = comboPrepNFSeZv(pgRps, "CbxRegime", regimes);
    int l = 0;
    auto par = [&](const QString& rotulo, QWidget* w, int col) {
        grade->addWidget(new QLabel(rotulo, pgRps), l, col);
        grade->addWidget(w, l, col + 1);
    };
    par(s("Número"), EdtNumRps, 0);
    par(s("Série"), EdtSerie, 2);
    par(QStringLiteral("Tipo"), CbxTipoRps, 4);
    ++l;
    par(s("Emissão"), EdtDataEmi, 0);
    par(QStringLiteral("Hora"), EdtHoraEmi, 2);
    par(QStringLiteral("Protocolo"), EdtProtocolo, 4);
    ++l;
    par(s("Situação"), EdtSituacao, 0);
    par(s("Natureza da Operação"), CbxNatureza, 2);
    ++l;
    grade->addWidget(ChkRegEsp, l, 0, 1, 2);
    grade->addWidget(CbxRegime, l, 2, 1, 2);
    grade->addWidget(ChkSimples, l, 4);
    grade->addWidget(ChkIncentivo, l, 5);
    layRps->addLayout(grade);

    auto* sub = new QTabWidget(pgRps);
    sub->setObjectName(QStringLiteral("cxPageControl2"));
    auto* pgSv = new QWidget(sub);
    auto* laySv = new QFormLayout(pgSv);
    EdtItemLista = cria<QLineEdit>(pgSv, "EdtItemLista");
    ControlesNFSe::ItemDaLista(EdtItemLista);
    EdtCodTrib = cria<QLineEdit>(pgSv, "EdtCodTrib");
    EdtMunicipio = CriaSomenteLeitura(pgSv, "EdtMunicipio");
    MemoDiscr = new QPlainTextEdit(pgSv);
    MemoDiscr->setObjectName(QStringLiteral("MemoDiscr"));
    btnCarregDescrSV = CriaBotao(pgSv, "btnCarregDescrSV", s("Carregar descrição dos serviços"));
    laySv->addRow(s("Item da lista de Serviço"), EdtItemLista);
    laySv->addRow(s("Código de Tributação do Município"), EdtCodTrib);
    Image4 = new QToolButton(pgSv);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setText(QStringLiteral("..."));
    Image4->setToolTip(s("Selecionar o município"));
    cxButton3 = CriaBotao(pgSv, "cxButton3", QStringLiteral("Emitente"));
    cxButton2 = CriaBotao(pgSv, "cxButton2", s("Destinatário"));
    auto* layMun = new QHBoxLayout;
    layMun->addWidget(EdtMunicipio, 1);
    layMun->addWidget(Image4);
    layMun->addWidget(cxButton3);
    layMun->addWidget(cxButton2);
    laySv->addRow(s("Município"), layMun);
    laySv->addRow(s("Descrição"), MemoDiscr);
    laySv->addRow(QString(), btnCarregDescrSV);
    sub->addTab(pgSv, s("SERVIÇO"));

    auto* pgVal = new QWidget(sub);
    auto* layVal = new QGridLayout(pgVal);
    const QList<QPair<QString, QString>> valores{
        {s("Valor dos serviços"), QStringLiteral("CM_VAL_SV")},       {s("Deduções"), QStringLiteral("CM_VAL_DEDU")},
        {QStringLiteral("PIS"), QStringLiteral("CM_VAL_PIS")},        {QStringLiteral("COFINS"), QStringLiteral("CM_VAL_COFINS")},
        {QStringLiteral("INSS"), QStringLiteral("CM_VAL_INSS")},      {QStringLiteral("IR"), QStringLiteral("CM_VAL_IR")},
        {QStringLiteral("CSLL"), QStringLiteral("CM_VAL_CSLL")},      {QStringLiteral("ISS"), QStringLiteral("CM_VAL_ISS")},
        {QStringLiteral("ISS retido"), QStringLiteral("CM_VAL_ISS_RET")},
        {s("Outras retenções"), QStringLiteral("CM_VAL_OUTRAS_RET")},
        {s("Base de cálculo"), QStringLiteral("CM_BC_CALC")},        {s("Alíquota %"), QStringLiteral("CM_ALQ_SV")},
        {s("Desconto condicionado"), QStringLiteral("CM_VAL_DES_COND")},
        {s("Desconto incondicionado"), QStringLiteral("CM_VAL_DES_INCOND")},
        {s("Valor líquido"), QStringLiteral("CM_VAL_LIQ_NFSE")},
        {QStringLiteral("Total Aproximado de Tributos:"), QStringLiteral("CM_POR_CNT_TRIB")},
        {QStringLiteral("Total:"), QStringLiteral("CM_VALOR_TRIB")}};
    int i = 0;
    for (const auto& v : valores) {
        auto* e = new TEditValor(pgVal);
        e->setObjectName(QStringLiteral("Edt") + v.second);
        if (v.second == QLatin1String("CM_VALOR_TRIB") || v.second == QLatin1String("CM_VAL_LIQ_NFSE"))
            e->setReadOnly(true);
        layVal->addWidget(new QLabel(v.first, pgVal), i / 3, (i % 3) * 2);
        layVal->addWidget(e, i / 3, (i % 3) * 2 + 1);
        m_valores << qMakePair(e, v.second);
        ++i;
    }
    int lv = (i + 2) / 3;
    CbxIssRet = comboPrepNFSeZv(pgVal, "CbxIssRet",
                                {{QStringLiteral("1 - Retida"), QStringLiteral("1")},
                                 {QStringLiteral("2 - Normal"), QStringLiteral("2")},
                                 {s("3 - Substituição tributária"), QStringLiteral("3")}});
    layVal->addWidget(new QLabel(s("Situação tributária"), pgVal), lv, 0);
    layVal->addWidget(CbxIssRet, lv, 1);
    LblExigIss = new QLabel(QStringLiteral("Exigibilidade do ISS"), pgVal);
    CbxExigIss = comboPrepNFSeZv(pgVal, "CbxExigIss",
                                 {{QStringLiteral("Exigivel"), QStringLiteral("0")},
                                  {s("Não Incidência"), QStringLiteral("1")},
                                  {s("Insenção"), QStringLiteral("2")},
                                  {s("Exportação"), QStringLiteral("3")},
                                  {QStringLiteral("Imunidade"), QStringLiteral("4")},
                                  {s("Suspensa por decisão judicial"), QStringLiteral("5")},
                                  {QStringLiteral("Suspensa por processo admnistrativo"), QStringLiteral("6")}});
    layVal->addWidget(LblExigIss, lv, 2);
    layVal->addWidget(CbxExigIss, lv, 3);
    cxButton9 = CriaBotao(pgVal, "cxButton9", QStringLiteral("Recalcular"));
    layVal->addWidget(cxButton9, lv, 5);
    sub->addTab(pgVal, QStringLiteral("VALORES"));
    layRps->addWidget(sub, 1);
    cxPageControl1->addTab(pgRps, QStringLiteral("RPS"));
    cxPageControl1->setCurrentWidget(pgRps);

    chkNavegador = new QCheckBox(s("Após a emissão, imprimir no navegador padrão"), this);
    chkNavegador->setObjectName(QStringLiteral("chkNavegador"));
    m_p.setStorage(QStringLiteral("frmprepnfsezv"), QStringLiteral("chknavegador"), QStringLiteral("tcxcheckbox"),
                   QStringLiteral("Checked"), chkNavegador);
    lay->addWidget(chkNavegador);
    auto* botoes = new QHBoxLayout;
    BtnSalvar = CriaBotao(this, "BtnSalvar", QStringLiteral("Salvar"));
    cxButton5 = CriaBotao(this, "cxButton5", QStringLiteral("Imprimir"));
    cxButton7 = CriaBotao(this, "cxButton7", s("Configurações"));
    cxButton8 = CriaBotao(this, "cxButton8", QStringLiteral("Excluir RPS"));
    cxButton4 = CriaBotao(this, "cxButton4", QStringLiteral("Emitir"));
    BtnInstrucoes = TomadorRpsNFSe::BotaoInstrucoes(this, [this](TomadorRpsNFSe::TAjuda a) {
        m_prep->AbreAjuda(a == TomadorRpsNFSe::TAjuda::Destinatario ? TPrepNFSeZv::kAjudaDestinatario
                          : a == TomadorRpsNFSe::TAjuda::ZerarIss   ? TPrepNFSeZv::kAjudaZerarISS
                                                                    : TPrepNFSeZv::kAjudaVideo);
    });
    botoes->addWidget(BtnInstrucoes);
    botoes->addStretch();
    for (QPushButton* b : {BtnSalvar, cxButton5, cxButton7, cxButton8, cxButton4})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFSeZv::BtnSalvarClick);
    connect(cxButton4, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton4Click);
    connect(cxButton5, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton5Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton7Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton8Click);
    connect(cxButton9, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton9Click);
    connect(btnCarregDescrSV, &QPushButton::clicked, this, &TFrmPrepNFSeZv::btnCarregDescrSVClick);
    connect(btnEditaCli, &QPushButton::clicked, this, &TFrmPrepNFSeZv::btnEditaCliClick);
    connect(cxButton20, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton20Click);
    connect(Image4, &QToolButton::clicked, this, &TFrmPrepNFSeZv::Image4Click);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton3Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton2Click);
    connect(cxButton22, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton22Click);
    connect(cxButton21, &QPushButton::clicked, this, &TFrmPrepNFSeZv::cxButton21Click);
    ligaControles();

    m_prep->CarregaModuloNFSE();
    const bool fint = m_prep->Modulo().sProvedor == QLatin1String("finteliss");
    CbxExigIss->setVisible(fint);
    LblExigIss->setVisible(fint);
    resize(900, 640);
}

TFrmPrepNFSeZv::~TFrmPrepNFSeZv() = default;

bool TFrmPrepNFSeZv::AbreOrdem(int iCodOsOrdem)
{
    iCodOs = iCodOsOrdem;
    if (!m_prep->PreparaOrdem(iCodOsOrdem))
        return false;
    if (m_prep->Abre() <= 0)
        return false;
    mostra();
    return true;
}

void TFrmPrepNFSeZv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Opened by class name with the order's key: nothing to show closes it.
    if (m_prep->CodRps() <= 0 && (iCodOs <= 0 || !AbreOrdem(iCodOs)))
        QTimer::singleShot(0, this, &QDialog::reject);
}

void TFrmPrepNFSeZv::ligaControles()
{
    auto texto = [this](QLineEdit* e, const char* campo) {
        connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& t) {
            m_prep->Altera(QLatin1String(campo), t);
            atualizaSalvar();
        });
    };
    texto(EdtSerie, "CM_SER_IE");
    texto(EdtItemLista, "CM_ITEM_LIST_SV");
    texto(EdtCodTrib, "CM_COD_TRIB");
    auto combo = [this](QComboBox* c, const char* campo) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, campo](int) {
            if (m_mostrando)
                return;
            m_prep->Altera(QLatin1String(campo), c->currentData().toString());
            atualizaSalvar();
        });
    };
    combo(CbxTipoRps, "CM_TIP_RPS");
    combo(CbxNatureza, "CM_NAT_OPE");
    combo(CbxRegime, "CM_REG_TRIB");
    combo(CbxIssRet, "CM_ISS_RET");
    combo(CbxExigIss, "CM_EXIG_ISS");
    auto caixa = [this](QCheckBox* c, const char* campo) {
        connect(c, &QCheckBox::toggled, this, [this, campo](bool v) {
            if (m_mostrando)
                return;
            m_prep->Altera(QLatin1String(campo), v ? QStringLiteral("1") : QStringLiteral("2"));
            atualizaSalvar();
        });
    };
    caixa(ChkRegEsp, "CM_REG_ESP");
    caixa(ChkSimples, "CM_OPC_SIMPLES");
    caixa(ChkIncentivo, "CM_INC_ENT_CULT");
    connect(MemoDiscr, &QPlainTextEdit::textChanged, this, [this] {
        if (m_mostrando)
            return;
        QString t = MemoDiscr->toPlainText();
        t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        m_prep->Altera(QStringLiteral("CM_DISCR_SV"), t.left(2000));
        atualizaSalvar();
    });
    for (const auto& v : m_valores) {
        TEditValor* e = v.first;
        const QString campo = v.second;
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            double d = 0;
            if (m_mostrando || e->isReadOnly() || !e->LeValor(d))
                return;
            m_prep->Altera(campo, d);
            atualizaSalvar();
        });
    }
}

void TFrmPrepNFSeZv::mostra()
{
    m_mostrando = true;
    TPrepNFSeZv& p = *m_prep;
    EdtNumRps->setText(p.Texto(QStringLiteral("CM_NUM_RPS")));
    EdtSerie->setText(p.Texto(QStringLiteral("CM_SER_IE")));
    escolhePrepNFSeZv(CbxTipoRps, p.Texto(QStringLiteral("CM_TIP_RPS")));
    // The row keeps the station's clock; the window shows the instant on the shop's fiscal clock,
    // as the note and its print do.
    const QDate d = p.Campo(QStringLiteral("CM_DAT_EMI")).toDate();
    const QTime h = QTime::fromString(p.Texto(QStringLiteral("CM_HOR_EMI")).trimmed(), QStringLiteral("hh:mm:ss"));
    if (d.isValid() && h.isValid()) {
        const QDateTime estacao(d, h);
        const QDateTime loja = estacao.toOffsetFromUtc(
            zvAuxiliar::SegundosDoFuso(zvAuxiliar::FusoFiscal(RelogioFiscal::UFEmpresa(m_p.DBAUTO()), estacao)));
        EdtDataEmi->setText(loja.date().toString(QStringLiteral("dd/MM/yyyy")));
        EdtHoraEmi->setText(loja.time().toString(QStringLiteral("hh:mm:ss")));
    } else {
        EdtDataEmi->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        EdtHoraEmi->setText(p.Texto(QStringLiteral("CM_HOR_EMI")));
    }
    EdtProtocolo->setText(p.Texto(QStringLiteral("CM_NUM_PROT")));
    EdtSituacao->setText(TPrepNFSeZv::Situacao(p.Texto(QStringLiteral("CM_SITU_RPS"))));
    escolhePrepNFSeZv(CbxNatureza, p.Texto(QStringLiteral("CM_NAT_OPE")));
    ChkRegEsp->setChecked(p.Texto(QStringLiteral("CM_REG_ESP")) == QLatin1String("1"));
    ChkSimples->setChecked(p.Texto(QStringLiteral("CM_OPC_SIMPLES")) == QLatin1String("1"));
    ChkIncentivo->setChecked(p.Texto(QStringLiteral("CM_INC_ENT_CULT")) == QLatin1String("1"));
    escolhePrepNFSeZv(CbxRegime, p.Texto(QStringLiteral("CM_REG_TRIB")));
    EdtItemLista->setText(p.Texto(QStringLiteral("CM_ITEM_LIST_SV")));
    EdtCodTrib->setText(p.Texto(QStringLiteral("CM_COD_TRIB")));
    EdtMunicipio->setText(p.Municipio());
    QString discr = p.Texto(QStringLiteral("CM_DISCR_SV"));
    discr.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MemoDiscr->setPlainText(discr);
    escolhePrepNFSeZv(CbxIssRet, p.Texto(QStringLiteral("CM_ISS_RET")));
    escolhePrepNFSeZv(CbxExigIss, p.Texto(QStringLiteral("CM_EXIG_ISS")));
    for (const auto& v : m_valores)
        v.first->DefineValor(p.Campo(v.second).toDouble());
    TomadorRpsNFSe::MostraTomador(m_abaTomador, p.Campo(QStringLiteral("CM_COD_SEG")).toInt() > 0, p.DadosTomador());
    m_mostrando = false;
    atualizaSalvar();
}

void TFrmPrepNFSeZv::atualizaSalvar()
{
    BtnSalvar->setEnabled(m_prep->Editando());
    // An issued note is not sent again nor recalculated (the engine refuses both as well); a
    // cancelled one may still be asked again with "Emitir".
    cxButton4->setEnabled(!m_prep->Emitido());
    cxButton9->setEnabled(m_prep->Preparado());
}

void TFrmPrepNFSeZv::BtnSalvarClick()
{
    if (m_prep->Salva())
        m_prep->Carrega(m_prep->CodRps());
    mostra();
}

void TFrmPrepNFSeZv::cxButton4Click()
{
    m_prep->bNavegador = chkNavegador->isChecked();
    m_prep->Emitir();
    if (m_prep->CodRps() > 0)
        m_prep->Carrega(m_prep->CodRps());
    mostra();
}

void TFrmPrepNFSeZv::cxButton5Click()
{
    if (!m_prep->PodeImprimir())
        return;
    const QString url = m_prep->Texto(QStringLiteral("CM_URL_NFSE")).trimmed();
    QMenu menu(this);
    if (url.size() < 3) {
        menu.addAction(QStringLiteral("Imprimir"), this, [this] { m_prep->ImprimeNFSe(m_prep->CodRps()); });
        menu.addAction(QStringLiteral("Salvar em PDF."), this, [this] {
            const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar em PDF."),
                                                                 QStringLiteral("NFSE_%1").arg(m_prep->CodRps()),
                                                                 QStringLiteral("Documento *.pdf (*.pdf)"), nullptr,
                                                                 QFileDialog::DontConfirmOverwrite);
            if (!arquivo.isEmpty())
                m_prep->SalvaPDF(arquivo);
        });
    } else {
        auto abre = [this, url](bool navegador) {
            if (m_p.Mensagens().Pergunta(QStringLiteral("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
                m_prep->Modulo().ChamaImpressao(url, navegador);
        };
        menu.addAction(QStringLiteral("No sistema"), this, [abre] { abre(false); });
        menu.addAction(QStringLiteral("No navegador"), this, [abre] { abre(true); });
    }
    menu.exec(QCursor::pos());
}

void TFrmPrepNFSeZv::cxButton7Click()
{
    Janelas::AbreModal(QStringLiteral("TFrmCfgNFSeZv"), m_p, this);
    m_prep->CarregaModuloNFSE();
    const bool fint = m_prep->Modulo().sProvedor == QLatin1String("finteliss");
    CbxExigIss->setVisible(fint);
    LblExigIss->setVisible(fint);
}

void TFrmPrepNFSeZv::cxButton8Click()
{
    if (m_prep->ExcluirRPS())
        accept();
}

void TFrmPrepNFSeZv::cxButton22Click()
{
    if (!m_prep->PerguntaTomador(false))
        return;
    const int cli = BuscaClienteDoFiltro(m_p, this);
    if (cli > 0)
        m_prep->TrocaTomador(false, cli);
    mostra();
}

void TFrmPrepNFSeZv::cxButton21Click()
{
    if (!m_prep->PerguntaTomador(true))
        return;
    if (const int iCodSeg = Janelas::AbreEscolha(QStringLiteral("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1); iCodSeg > 0)
        m_prep->TrocaTomador(true, iCodSeg);
    mostra();
}

void TFrmPrepNFSeZv::btnEditaCliClick()
{
    const int cli = m_prep->CodTomador(false);
    if (cli <= 0 || !m_prep->PodeEditarTomador(false))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", cli}});
    mostra(); // the register may have changed what the group shows
}

void TFrmPrepNFSeZv::cxButton20Click()
{
    const int seg = m_prep->CodTomador(true);
    if (seg <= 0 || !m_prep->PodeEditarTomador(true))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadSeg"), m_p, this, {{"iCodSelSeg", seg}});
    mostra();
}

void TFrmPrepNFSeZv::Image4Click()
{
    const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(
        QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", m_prep->sUFEmitente}}).Escolha<TMunicipio>();
    if (!municipio)
        return;
    m_prep->EscolheMunicipio(municipio->ibge);
    mostra();
}

void TFrmPrepNFSeZv::cxButton3Click()
{
    m_prep->MunicipioDoEmitente();
    mostra();
}

void TFrmPrepNFSeZv::cxButton2Click()
{
    m_prep->MunicipioDoTomador();
    mostra();
}

void TFrmPrepNFSeZv::cxButton9Click()
{
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Deseja recalcular o RPS?"), kPergunta))
        return;
    m_prep->RecalcRPS();
    mostra();
}

void TFrmPrepNFSeZv::CarregaDescricao(bool bComPreco)
{
    m_prep->DescricaoServicos(bComPreco);
    mostra();
}

void TFrmPrepNFSeZv::btnCarregDescrSVClick()
{
    QMenu menu(this);
    menu.addAction(s("Sem Preço"), this, [this] { CarregaDescricao(false); });
    menu.addAction(s("Com Preço"), this, [this] { CarregaDescricao(true); });
    menu.exec(QCursor::pos());
}

void TFrmPrepNFSeZv::closeEvent(QCloseEvent* e)
{
    if (m_prep->Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no RPS?"), kAviso))
            m_prep->Salva();
        else
            m_prep->Cancela();
    }
    m_p.CadastraStorage(QStringLiteral("frmprepnfsezv"), QStringLiteral("chknavegador"), QStringLiteral("tcxcheckbox"),
                        QStringLiteral("Checked"), chkNavegador->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    QDialog::closeEvent(e);
}

int AbrePreparacaoNFSeZv(TDMPrincipal& principal, int iCodOs, QWidget* pai)
{
    TFrmPrepNFSeZv janela(principal, pai);
    if (!janela.AbreOrdem(iCodOs))
        return -1;
    return janela.exec();
}
