#include "purchasing/FrmReqProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "orders/ImpOsJanela.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/BotaoAjuda.h"
#include "purchasing/ReqProdImp.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmReqProd);

namespace {

template <class W>
W* nomeadoReqProd(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QList<TDMPrincipal::TItemStorage> storageReqProd()
{
    QList<TDMPrincipal::TItemStorage> l;
    for (const char* n : {"RadTinta", "RadBema", "RadDaruma"})
        l.append({s(n), s("tradiobutton"), s("Checked")});
    return l;
}

enum ColunaReqProd { kColMaxReqProd, kColUniReqProd, kColCodReqProd, kColDesReqProd, kColReqReqProd };

} // namespace

TFrmReqProd::TFrmReqProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_reqs(principal)
{
    setObjectName(s("FrmReqProd"));
    setWindowTitle(s("REQUISIÇÃO DE PRODUTOS"));
    auto* lay = new QVBoxLayout(this);

    auto* grpCab = new QGroupBox(s("REQUISIÇÃO"), this);
    auto* lc = new QGridLayout(grpCab);
    auto rotulo = [&](const QString& t, const char* nome, int linha, int col) {
        lc->addWidget(new QLabel(t, grpCab), linha, col);
        auto* l = nomeadoReqProd(new QLabel(grpCab), nome);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(90);
        lc->addWidget(l, linha, col + 1);
        return l;
    };
    LblCodReq = rotulo(s("Nº Requisição"), "LblCodReq", 0, 0);
    LblData = rotulo(s("Data"), "LblData", 0, 2);
    LblNumero = rotulo(s("Nº OS/ Venda"), "LblNumero", 0, 4);
    LblSituacao = rotulo(s("Situação"), "LblSituacao", 0, 6);
    LblCodUsr = rotulo(s("Requerente"), "LblCodUsr", 1, 0);
    LblNomUsr = rotulo(QString(), "LblNomUsr", 1, 2);
    LblModelo = rotulo(s("Modelo"), "LblModelo", 1, 4);
    LblPlaca = rotulo(s("Placa"), "LblPlaca", 1, 6);
    ImgHelp = nomeadoReqProd(new QToolButton(grpCab), "ImgHelp");
    ImgHelp->setText(s("?"));
    ImgHelp->setToolTip(s("Situação da requisição"));
    lc->addWidget(ImgHelp, 0, 8);
    lay->addWidget(grpCab);

    auto* grpObs = new QGroupBox(s("OBSERVAÇÕES"), this);
    auto* lo = new QVBoxLayout(grpObs);
    MemObs = nomeadoReqProd(new QPlainTextEdit(grpObs), "MemObs");
    MemObs->setMaximumHeight(60);
    lo->addWidget(MemObs);
    lay->addWidget(grpObs);

    GrdItens = nomeadoReqProd(new QTableWidget(0, 5, this), "GrdItens");
    GrdItens->setHorizontalHeaderLabels({s("Qtd. Máx."), s("Un."), s("Código"), s("Descrição"), s("Qtd. Req.")});
    GrdItens->horizontalHeader()->setSectionResizeMode(kColDesReqProd, QHeaderView::Stretch);
    GrdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdItens->verticalHeader()->hide();
    lay->addWidget(GrdItens, 1);

    auto* lb = new QHBoxLayout;
    BitBtn1 = nomeadoReqProd(new QPushButton(s("Remover Item"), this), "BitBtn1");
    BitBtn2 = nomeadoReqProd(new QPushButton(s("Adicionar Item"), this), "BitBtn2");
    BtnNova = nomeadoReqProd(new QPushButton(s("Nova Requisição"), this), "BtnNova");
    BtnBaixa = nomeadoReqProd(new QPushButton(s("Baixar Requisição"), this), "BtnBaixa");
    cxButton1 = nomeadoReqProd(new QPushButton(s("Marcar como Requisitada"), this), "cxButton1");
    for (QPushButton* b : {BitBtn1, BitBtn2, BtnNova, BtnBaixa, cxButton1}) {
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    lb->addStretch();
    lb->addWidget(CriaBotaoAjuda(m_p, this, {162}));
    lay->addLayout(lb);

    auto* grpImp = new QGroupBox(s("IMPRESSÃO"), this);
    auto* li = new QHBoxLayout(grpImp);
    RadTinta = nomeadoReqProd(new QRadioButton(s("Jato de Tinta/Laser"), grpImp), "RadTinta");
    RadBema = nomeadoReqProd(new QRadioButton(s("Bematech"), grpImp), "RadBema");
    RadDaruma = nomeadoReqProd(new QRadioButton(s("Daruma"), grpImp), "RadDaruma");
    RadTinta->setChecked(true);
    CmbConfigMp = nomeadoReqProd(new QComboBox(grpImp), "CmbConfigMp");
    CmbConfigMp->setMinimumWidth(160);
    Button1 = nomeadoReqProd(new QPushButton(s("..."), grpImp), "Button1");
    Button1->setFixedWidth(Button1->fontMetrics().horizontalAdvance(Button1->text()) + 24);
    BtnImp = nomeadoReqProd(new QPushButton(s("Imprimir"), grpImp), "BtnImp");
    for (QWidget* w : std::initializer_list<QWidget*>{RadTinta, RadBema, RadDaruma, CmbConfigMp, Button1, BtnImp})
        li->addWidget(w);
    li->addStretch();
    for (QPushButton* b : {Button1, BtnImp})
        b->setAutoDefault(false);
    lay->addWidget(grpImp);
    resize(860, 560);

    connect(BtnNova, &QPushButton::clicked, this, &TFrmReqProd::BtnNovaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmReqProd::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmReqProd::BitBtn2Click);
    connect(BtnBaixa, &QPushButton::clicked, this, &TFrmReqProd::BtnBaixaClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmReqProd::cxButton1Click);
    connect(BtnImp, &QPushButton::clicked, this, &TFrmReqProd::BtnImpClick);
    connect(ImgHelp, &QToolButton::clicked, this, &TFrmReqProd::ImgHelpMouseUp);
    connect(GrdItens, &QTableWidget::cellChanged, this, &TFrmReqProd::GrdItensChanged);
    connect(MemObs, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando)
            m_obsAlterada = true;
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        Janelas::AbreModal(s("TFrmConfigsBematech"), m_p, this);
        carregaConfigMP();
    });
    m_p.RestauraStorage(this, storageReqProd());
}

TFrmReqProd::~TFrmReqProd() = default;

ReqProd::TDocumento TFrmReqProd::documento() const
{
    ReqProd::TDocumento d;
    d.iCodOS = iCodOS;
    d.iNumOS = iNumOS;
    d.iCodVnd = iCodVnd;
    d.iNumVnd = iNumVnd;
    d.iCodCtrVec = iCodCtrVec;
    d.sVec = sVec;
    d.sPlaca = sPlaca;
    return d;
}

void TFrmReqProd::carregaConfigMP()
{
    iCodCtrImpMP = ImpOsJanela::CarregaConfigMP(m_p, ReqProdImp::kTipoImpressao, CmbConfigMp);
}

void TFrmReqProd::gravaEscolhas()
{
    ImpOsJanela::GravaConfigMP(m_p, CmbConfigMp->currentText().trimmed(), iCodCtrImpMP);
    m_p.GuardaStorage(this, storageReqProd());
}

void TFrmReqProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    carregaConfigMP();
    leRequisicoes();
    if (m_req)
        return;
    if (!m_p.Mensagens().Pergunta(s("Deseja criar uma nova requisição de produtos?"), kPergunta)) {
        setEnabled(false);
        QTimer::singleShot(1200, this, [this] { reject(); });
        return;
    }
    const int k = m_reqs.Cria(documento());
    if (k > 0)
        mostra(k);
}

void TFrmReqProd::leRequisicoes()
{
    const QList<int> reqs = m_reqs.DoDocumento(iCodOS, iCodVnd);
    if (reqs.isEmpty()) {
        mostra(0);
        return;
    }
    mostra(reqs.constLast());
}

void TFrmReqProd::mostra(int iCodReq)
{
    m_req = iCodReq > 0 ? m_reqs.Le(iCodReq) : std::nullopt;
    m_carregando = true;
    const bool bTem = m_req.has_value();
    LblCodReq->setText(bTem ? QString::number(m_req->iCodReq) : QString());
    LblData->setText(bTem ? m_req->dataReq.toString(s("dd/MM/yyyy")) : QString());
    // The window's own key says whether its document is an order (1 or more) or a sale.
    LblNumero->setText(bTem ? QString::number(iCodOS >= 1 ? m_req->iNumOS : m_req->iNumVnd) : QString());
    LblSituacao->setText(bTem ? ReqProd::Situacao(m_req->sStatus) : QString());
    LblCodUsr->setText(bTem ? QString::number(m_req->iCodUsrReq) : QString());
    LblNomUsr->setText(bTem ? m_req->sNomUsrReq : QString());
    LblModelo->setText(bTem ? m_req->sVec : QString());
    LblPlaca->setText(bTem ? m_req->sPlaca : QString());
    MemObs->setPlainText(bTem ? m_req->sObs : QString());
    MemObs->setReadOnly(!bTem || m_req->Congelada());
    m_obsAlterada = false;
    m_carregando = false;
    mostraItens();
}

void TFrmReqProd::mostraItens()
{
    m_itens = m_req ? m_reqs.Itens(m_req->iCodReq) : QList<ReqProd::TItem>();
    m_carregando = true;
    GrdItens->setRowCount(0);
    GrdItens->setRowCount(int(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const ReqProd::TItem& it = m_itens.at(i);
        const QStringList textos = {Texto::FormatFloat(s("#,##0.00"), it.dMax), it.sUnidade, it.sCodigo, it.sDescricao,
                                    Texto::FormatFloat(s("#,##0.00"), it.dReq)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* cel = new QTableWidgetItem(textos.at(c));
            if (c != kColReqReqProd)
                cel->setFlags(cel->flags() & ~Qt::ItemIsEditable);
            if (c == kColMaxReqProd || c == kColReqReqProd)
                cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrdItens->setItem(i, c, cel);
        }
    }
    m_carregando = false;
}

void TFrmReqProd::GrdItensChanged(int linha, int coluna)
{
    if (m_carregando || coluna != kColReqReqProd || linha < 0 || linha >= m_itens.size())
        return;
    double d = 0;
    const QString sTexto = GrdItens->item(linha, coluna)->text().trimmed();
    if (!Texto::LeNumero(sTexto, d)) {
        m_p.Mensagens().Informacao(s("Quantidade requisitada inválida."), kInformacao);
    } else if (!congelada())
        m_reqs.AlteraQtdReq(m_itens.at(linha).iCodIteReq, d);
    // What is stored shows again, the refused value too.
    QTimer::singleShot(0, this, [this] { mostraItens(); });
}

bool TFrmReqProd::congelada()
{
    if (m_req && m_req->Congelada()) {
        m_p.Mensagens().Informacao(s(ReqProd::TReqProd::kCongelada), kInformacao);
        return true;
    }
    return false;
}

bool TFrmReqProd::postaObs()
{
    if (!m_req || !m_obsAlterada)
        return true;
    m_obsAlterada = false;
    if (m_req->Congelada())
        return true;
    const bool ok = m_reqs.AlteraObs(m_req->iCodReq, MemObs->toPlainText());
    if (ok)
        m_req->sObs = ReqProd::ObsEmUmaLinha(MemObs->toPlainText());
    return ok;
}

void TFrmReqProd::BtnNovaClick()
{
    postaObs();
    IMensagens& msg = m_p.Mensagens();
    if (m_reqs.NaoBaixadas(iCodOS, iCodVnd) > 0) {
        msg.Informacao(s("Existe uma requisição não BAIXADA para essa mesma OS/Venda.\rÉ necessário BAIXAR a requisição antes de "
                         "criar uma nova."),
                       kInformacao);
        return;
    }
    if (!msg.Pergunta(s("Deseja criar uma nova requisição para essa OS/Venda?"), kPergunta))
        return;
    const int k = m_reqs.Cria(documento());
    if (k > 0)
        mostra(k);
}

void TFrmReqProd::BitBtn1Click()
{
    IMensagens& msg = m_p.Mensagens();
    const int linha = GrdItens->currentRow();
    if (!m_req || linha < 0 || linha >= m_itens.size()) {
        msg.Informacao(s("Nenhum item selecionado para ser removido da requisição."), kInformacao);
        return;
    }
    postaObs();
    if (m_req->Congelada()) {
        msg.Informacao(s("Essa requisição não pode ser alterada. É necessário dar baixa na requisição e cria uma nova."), kInformacao);
        return;
    }
    const ReqProd::TItem it = m_itens.at(linha);
    if (!msg.Pergunta(s("Deseja remover o item\r") + it.sDescricao + s(";") + s("\r") + s("da requisição?"), kPergunta))
        return;
    if (m_reqs.RemoveItem(it.iCodIteReq))
        msg.Informacao(s("Item removido com sucesso."), kInformacao);
    mostra(m_req->iCodReq);
}

void TFrmReqProd::BitBtn2Click()
{
    if (!m_req) {
        m_p.Mensagens().Informacao(s("Nenhuma requisição selecionada."), kInformacao);
        return;
    }
    postaObs();
    if (congelada())
        return;
    Janelas::AbreModal(s("TFrmAddItemReq"), m_p, this, {{"iCodOs", iCodOS}, {"iCodvnd", iCodVnd}, {"iCodReq", m_req->iCodReq}});
    mostra(m_req->iCodReq);
}

void TFrmReqProd::BtnBaixaClick()
{
    if (!m_req) {
        m_p.Mensagens().Informacao(s("Nenhuma requisição selecionada."), kInformacao);
        return;
    }
    postaObs();
    m_req = m_reqs.Le(m_req->iCodReq);
    if (!m_req)
        return;
    if (m_req->sStatus == ReqProd::kBaixada || m_req->dataBax.isValid()) {
        m_p.Mensagens().Informacao(s(ReqProd::TReqProd::kJaBaixada), kInformacao);
        return;
    }
    if (!m_p.TemAutorizacao(121))
        return;
    const int k = m_req->iCodReq;
    Janelas::AbreModal(s("TFrmBaixaReqProd"), m_p, this, {{"iCodReq", k}});
    mostra(k);
}

void TFrmReqProd::cxButton1Click()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_req || m_req->sStatus != ReqProd::kAberta) {
        msg.Informacao(s("Função disponível apenas para requisições EM ABERTO."), kInformacao);
        return;
    }
    postaObs();
    const int k = m_req->iCodReq;
    if (m_reqs.TotalRequisitado(k) <= 0) {
        msg.Informacao(s("Nenhum item selecionado com quantidade a ser requisitada."), kInformacao);
        return;
    }
    if (m_itens.size() > 0 && std::any_of(m_itens.cbegin(), m_itens.cend(), [](const ReqProd::TItem& i) { return i.dReq == 0; })) {
        msg.Informacao(s("Os ítens com quantidade de requisição igual zero serão excluídos da requisição."), kInformacao);
        m_reqs.RemoveZerados(k);
    }
    if (msg.Pergunta(s("Ao marcar como REQUISITADA, essa requisição não poderá ser alterada. Deseja continuar?"), kPergunta)) {
        if (!m_p.TemAutorizacao(221))
            msg.Aviso(s("Sem autorização para MARCAR COMO REQUISITADA.\rVerifique as permissões de usuário. Você pode IMPRIMIR a "
                        "requisição para marca-la como requisitada."),
                      kAviso);
        else if (m_reqs.MarcaRequisitada(k))
            msg.Informacao(s("Marcada como requisitada."), kInformacao);
        else
            msg.Informacao(s(ReqProd::TReqProd::kCongelada), kInformacao);
    }
    accept();
}

void TFrmReqProd::BtnImpClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_req)
        return;
    postaObs();
    const int k = m_req->iCodReq;
    if (m_reqs.TotalRequisitado(k) <= 0) {
        msg.Informacao(s("Nenhum item selecionado com quantidade a ser requisitada."), kInformacao);
        return;
    }
    const bool bAberta = m_req->sStatus == ReqProd::kAberta;
    if (bAberta && std::any_of(m_itens.cbegin(), m_itens.cend(), [](const ReqProd::TItem& i) { return i.dReq == 0; })) {
        msg.Informacao(s("Os ítens com quantidade de requisição igual zero serão excluídos da requisição."), kInformacao);
        m_reqs.RemoveZerados(k);
    }
    if (!msg.Pergunta(s("Ao imprimir essa requisição ela não poderá ser alterada. Deseja imprimir essa requisição agora?"), kPergunta)) {
        accept();
        return;
    }
    bool bImpressa = false;
    if (RadBema->isChecked()) {
        if (CmbConfigMp->currentText().trimmed().isEmpty()) {
            msg.Aviso(s("Selecione a configuração(Bematech) desse computador."), kAviso);
            CmbConfigMp->setFocus();
            return;
        }
        bImpressa = ReqProdImp::ImprimeBematech(m_p, ReqProdImp::Carrega(m_p, k, ReqProdImp::TJanela::Requisicao),
                                                ReqProdImp::TJanela::Requisicao, CmbConfigMp->currentText());
    } else if (RadDaruma->isChecked())
        bImpressa = ReqProdImp::ImprimeDaruma(m_p, ReqProdImp::Carrega(m_p, k, ReqProdImp::TJanela::Requisicao));
    else
        bImpressa = ReqProdImp::ImprimeTinta(m_p, k, this);
    // Only a requisition really printed is frozen: one whose printer failed stays open, to be
    // printed again.
    if (bImpressa && bAberta)
        m_reqs.MarcaRequisitada(k);
    accept();
}

void TFrmReqProd::ImgHelpMouseUp()
{
    if (!m_req)
        return;
    IMensagens& msg = m_p.Mensagens();
    if (m_req->sStatus == ReqProd::kAberta)
        msg.Aviso(s("Requisição em aberto. É necessário BAIXAR a requisição para concluir o processo."), kAviso);
    else if (m_req->sStatus == ReqProd::kRequisitada)
        msg.Informacao(s("Requisitado. Aguardando baixa."), s("Informações"));
    else
        msg.Informacao(s("Requisição baixada.\rBaixada por:") + m_req->sNomUsrBax + s("\r") + s("Em:")
                           + m_req->dataBax.toString(s("dd/MM/yyyy")),
                       s("Informações"));
}

void TFrmReqProd::done(int r)
{
    gravaEscolhas();
    postaObs();
    QDialog::done(r);
}
