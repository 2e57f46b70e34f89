#include "online/FrmEnquete.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "online/ConectaMYSQL.h"
#include "online/Enquetes.h"
#include "ui/Controles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

TFrmEnquete::TFrmEnquete(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmEnquete"));
    setWindowTitle(QStringLiteral("Enquete"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lblPergunta = cria<QLabel>(this, "lblPergunta");
    lblPergunta->setWordWrap(true);
    topo->addWidget(lblPergunta, 1);
    auto* posicao = new QVBoxLayout;
    posicao->addWidget(new QLabel(QStringLiteral("Pergunta"), this));
    lblQtdPergunta = cria<QLabel>(this, "lblQtdPergunta");
    posicao->addWidget(lblQtdPergunta);
    topo->addLayout(posicao);
    lay->addLayout(topo);
    ScrollBox = cria<QScrollArea>(this, "ScrollBox");
    ScrollBox->setWidgetResizable(true);
    lay->addWidget(ScrollBox, 1);
    auto* botoes = new QHBoxLayout;
    BtnAnterior = cria<QPushButton>(this, "BtnAnterior");
    BtnAnterior->setText(QStringLiteral("Anterior"));
    BtnProxFinaliz = cria<QPushButton>(this, "BtnProxFinaliz");
    BtnProxFinaliz->setText(QStringLiteral("Próxima"));
    botoes->addWidget(BtnAnterior);
    botoes->addStretch();
    botoes->addWidget(BtnProxFinaliz);
    lay->addLayout(botoes);
    connect(BtnProxFinaliz, &QPushButton::clicked, this, &TFrmEnquete::BtnProxFinalizClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmEnquete::BtnAnteriorClick);
    Pergunta = [this](const QString& texto) { return m_p.Mensagens().Pergunta(texto, kInformacao); };
    resize(560, 420);
}

void TFrmEnquete::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_montado) {
        m_montado = true;
        montaLinhas();
    }
}

void TFrmEnquete::montaLinhas()
{
    const QSqlDatabase db = m_p.DBAUTO();
    for (const TEnqueteOnline::TPergunta& p : Enquetes::Perguntas(db, iCodEQT))
        if (p.iCodigo == iCodPerg) {
            lblPergunta->setText(p.sPergunta);
            m_tipo = p.sTipo;
            m_outros = p.sOutros == QLatin1String("S");
        }
    lblQtdPergunta->setText(QString::number(iNumPerg) + QLatin1Char('/') + QString::number(iTotPerg));
    BtnAnterior->setVisible(iNumPerg > 1);
    BtnProxFinaliz->setText(iNumPerg >= iTotPerg ? QStringLiteral("Concluir") : QStringLiteral("Próxima"));

    TRespostaEnquete salva;
    const bool bSalva = Enquetes::Resposta(db, iCodEQT, iCodPerg, salva);
    auto* corpo = new QWidget;
    auto* linhas = new QVBoxLayout(corpo);
    const QList<TEnqueteOnline::TOpcao> opcoes = Enquetes::Opcoes(db, iCodPerg);
    for (int i = 0; i < opcoes.size(); ++i) {
        const TEnqueteOnline::TOpcao& o = opcoes[i];
        if (i == 0 && m_outros) {
            auto* linha = new QWidget(corpo);
            linha->setFixedHeight(qMax(20, 2 * o.iAltura));
            auto* l = new QHBoxLayout(linha);
            l->setContentsMargins(5, 3, 5, 0);
            l->addWidget(new QLabel(QStringLiteral("Outro(s):"), linha));
            memoOutros = cria<QPlainTextEdit>(linha, "memoOutros");
            connect(memoOutros, &QPlainTextEdit::textChanged, memoOutros, [this] {
                // At most 150 characters, as the answer's column.
                const QString t = memoOutros->toPlainText();
                if (t.size() > 150)
                    memoOutros->setPlainText(t.left(150));
            });
            if (bSalva && !salva.sOutros.trimmed().isEmpty())
                memoOutros->setPlainText(salva.sOutros);
            l->addWidget(memoOutros, 1);
            linhas->addWidget(linha);
        }
        auto* linha = new QWidget(corpo);
        linha->setObjectName(QStringLiteral("Pnl%1").arg(i + 1));
        if (o.iAltura > 0)
            linha->setMinimumHeight(o.iAltura);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(5, 0, 5, 0);
        const bool marcada = bSalva && Enquetes::Preseleciona(o.sValor, salva.sResposta);
        if (o.sTipo == QLatin1String("MEMO")) {
            m_memo = cria<QPlainTextEdit>(linha, ("Memo_" + QByteArray::number(o.iCodigo)).constData());
            if (bSalva && !salva.sResposta.trimmed().isEmpty())
                m_memo->setPlainText(salva.sResposta);
            l->addWidget(m_memo);
        } else {
            QAbstractButton* b = o.sTipo == QLatin1String("RAD") ? static_cast<QAbstractButton*>(new QRadioButton(linha))
                                                                 : new QCheckBox(linha);
            b->setObjectName((o.sTipo == QLatin1String("RAD") ? QStringLiteral("Rad_") : QStringLiteral("Chk_"))
                             + QString::number(o.iCodigo));
            b->setText(o.sDescricao);
            b->setChecked(marcada);
            l->addWidget(b);
            m_escolhas << qMakePair(b, o.sValor);
        }
        linhas->addWidget(linha);
    }
    linhas->addStretch();
    ScrollBox->setWidget(corpo);
    // One choice for "RAD": the options answer as one group, and a saved value that lies within
    // a longer one shows the one saved exactly.
    if (m_tipo == QLatin1String("RAD")) {
        auto* grupo = new QButtonGroup(this);
        QAbstractButton* exata = nullptr;
        for (const auto& [botao, valor] : std::as_const(m_escolhas)) {
            grupo->addButton(botao);
            if (bSalva && valor == salva.sResposta)
                exata = botao;
        }
        if (exata)
            exata->setChecked(true);
    }
}

void TFrmEnquete::BtnProxFinalizClick()
{
    QStringList escolhidos;
    for (const auto& [botao, valor] : std::as_const(m_escolhas))
        if (botao->isChecked())
            escolhidos << valor;
    const Enquetes::TConfirmacao c = Enquetes::Confirma(m_tipo, escolhidos, m_memo ? m_memo->toPlainText() : QString(),
                                                        m_outros, memoOutros ? memoOutros->toPlainText() : QString());
    if (!c.sAviso.isEmpty()) {
        m_p.Mensagens().Informacao(c.sAviso, c.bInformacao ? kInformacao : kAviso);
        return;
    }
    QString outros = c.sOutros;
    if (c.bPergunta) {
        if (!Pergunta(QStringLiteral("Para que a informação do campo: OUTROS - seja considerada, marque a opção: OUTROS\r"
                                     "Deseja continuar sem marcar a opção: OUTROS?")))
            return;
        outros.clear();
    }
    Enquetes::GravaResposta(m_p, iCodEQT, TRespostaEnquete{iCodPerg, c.sResposta, outros}, sLogin);
    bProxima = true;
    bAnterior = false;
    m_fechando = true;
    accept();
}

void TFrmEnquete::BtnAnteriorClick()
{
    bProxima = false;
    bAnterior = true;
    m_fechando = true;
    reject();
}

void TFrmEnquete::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_p.Mensagens().Informacao(QStringLiteral("Necessário responder a pergunta"), kInformacao);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmEnquete::closeEvent(QCloseEvent* e)
{
    // A question is left only by its buttons.
    if (!m_fechando) {
        m_p.Mensagens().Informacao(QStringLiteral("Necessário responder a pergunta"), kInformacao);
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool TFrmEnquete::RespEnquete(TDMPrincipal& principal, QWidget* pai, int iCodEqt)
{
    // The message list's link, or one of the driver's own while it runs.
    std::unique_ptr<TFrmConexaoMYSQL> proprio;
    TFrmConexaoMYSQL* link = TFrmConexaoMYSQL::Atual();
    if (!link) {
        proprio = std::make_unique<TFrmConexaoMYSQL>(principal);
        link = proprio.get();
    }
    if (!link->CarregaEnquete(iCodEqt))
        return false;
    const QList<TEnqueteOnline::TPergunta> perguntas = Enquetes::Perguntas(principal.DBAUTO(), iCodEqt);
    if (perguntas.isEmpty())
        return false;
    int i = 0;
    while (i >= 0 && i < perguntas.size()) {
        TFrmEnquete q(principal, pai);
        q.iCodEQT = iCodEqt;
        q.iCodPerg = perguntas[i].iCodigo;
        q.iTotPerg = int(perguntas.size());
        q.iNumPerg = i + 1;
        q.sLogin = link->sLogin;
        q.exec();
        i += q.bProxima ? 1 : -1;
    }
    // Back from the first question: nothing to send.
    return i >= perguntas.size() && link->MandaRespEnquete(iCodEqt);
}
