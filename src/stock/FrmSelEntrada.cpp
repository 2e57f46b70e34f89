#include "stock/FrmSelEntrada.h"
#include "stock/NFeCompra.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelEntrada);

TFrmSelEntrada::TFrmSelEntrada(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelEntrada"));
    setWindowTitle(s("SELECIONAR ENTRADA"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    resize(900, 560);

    auto* gFor = new QGroupBox(s("DADOS DO FORNECEDOR"), this);
    EdtCodFornecedor = CriaSomenteLeitura(gFor, "EdtCodFornecedor");
    EdtCodFornecedor->setMaximumWidth(70);
    EdtFornecedor = CriaSomenteLeitura(gFor, "EdtFornecedor");
    EdtCnpjFornecedor = CriaSomenteLeitura(gFor, "EdtCnpjFornecedor");
    EdtCnpjFornecedor->setMaximumWidth(160);
    BtnFornecedor = CriaBotao(gFor, "BtnFornecedor", s("..."));
    BtnTodos = CriaBotao(gFor, "BtnTodos", s("Todos"));
    auto* lf = new QHBoxLayout(gFor);
    lf->addWidget(new QLabel(s("Código"), gFor));
    lf->addWidget(EdtCodFornecedor);
    lf->addWidget(new QLabel(s("Fornecedor"), gFor));
    lf->addWidget(EdtFornecedor, 1);
    lf->addWidget(new QLabel(s("CNPJ / CPF"), gFor));
    lf->addWidget(EdtCnpjFornecedor);
    lf->addWidget(BtnFornecedor);
    lf->addWidget(BtnTodos);

    auto* gPer = new QGroupBox(s("PERÍODO"), this);
    CbMes = cria<QComboBox>(gPer, "CbMes");
    CbMes->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"), s("Julho"), s("Agosto"),
                     s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    DtDe = cria<QDateEdit>(gPer, "DtDe");
    DtAte = cria<QDateEdit>(gPer, "DtAte");
    for (QDateEdit* d : {DtDe, DtAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    ChkSemFiltro = cria<QCheckBox>(gPer, "ChkSemFiltro");
    ChkSemFiltro->setText(s("Sem filtro"));
    auto* lp = new QHBoxLayout(gPer);
    lp->addWidget(new QLabel(s("Mês"), gPer));
    lp->addWidget(CbMes);
    lp->addWidget(new QLabel(s("De"), gPer));
    lp->addWidget(DtDe);
    lp->addWidget(new QLabel(s("Até"), gPer));
    lp->addWidget(DtAte);
    lp->addWidget(ChkSemFiltro);

    auto* gCh = new QGroupBox(s("PELA CHAVE DA NF-E"), this);
    EdtChave = cria<QLineEdit>(gCh, "EdtChave");
    EdtChave->setPlaceholderText(s("<leitor de cod. de barras>"));
    auto* lc = new QHBoxLayout(gCh);
    lc->addWidget(EdtChave, 1);
    lc->addWidget(new QLabel(s("<enter>"), gCh));

    auto* gEnt = new QGroupBox(s("ENTRADAS COM XML"), this);
    Grade = CriaGradeLeitura(gEnt, "Grade",
                             {s("Nr."), s("Data"), s("Produtos"), s("Sub. Trib."), s("Frete"), s("Seguro"), s("Outros"),
                              s("Desconto"), s("Geral")});
    auto* le = new QVBoxLayout(gEnt);
    le->addWidget(Grade);
    le->addWidget(new QLabel(s("Tecle enter ou de um Duplo clique para utilizar a entrada selecionada na grade"), gEnt));
    BtnUtilizar = CriaBotao(this, "BtnUtilizar", s("Utilizar a selecionada"));

    auto* lo = new QVBoxLayout(this);
    lo->addWidget(gFor);
    lo->addWidget(gPer);
    lo->addWidget(gCh);
    lo->addWidget(gEnt, 1);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(BtnUtilizar);
    lo->addLayout(lb);

    const QDate hoje = m_p.DataServidor();
    DtAte->setDate(hoje);
    DtDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    CbMes->setCurrentIndex(hoje.month() - 1);

    connect(BtnFornecedor, &QPushButton::clicked, this, [this] {
        if (const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this)) {
            iCodFornec = f->iCodFor;
            mostraFornecedor();
            Filtra();
        }
    });
    connect(BtnTodos, &QPushButton::clicked, this, [this] {
        iCodFornec = -1;
        mostraFornecedor();
        Filtra();
    });
    connect(CbMes, &QComboBox::activated, this, [this](int i) {
        const QDate d(DtDe->date().year(), i + 1, 1);
        DtDe->setDate(d);
        DtAte->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
        Filtra();
    });
    const auto confereDatas = [this](QDateEdit* mudou) {
        if (DtDe->date() > DtAte->date()) {
            m_p.Mensagens().Aviso(mudou == DtDe ? s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")
                                                : s("A data de \"ATÉ\" não pode ser menor que a data \"DE\"."),
                                  kAviso);
            mudou->setDate(mudou == DtDe ? DtAte->date() : DtDe->date());
        }
        Filtra();
    };
    connect(DtDe, &QDateEdit::editingFinished, this, [this, confereDatas] { confereDatas(DtDe); });
    connect(DtAte, &QDateEdit::editingFinished, this, [this, confereDatas] { confereDatas(DtAte); });
    connect(ChkSemFiltro, &QCheckBox::clicked, this, [this] { Filtra(); });
    connect(EdtChave, &QLineEdit::returnPressed, this, [this] { Filtra(!EdtChave->text().trimmed().isEmpty()); });
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &TFrmSelEntrada::Utilizar);
    LigaEnterNaGrade(Grade, [this] { Utilizar(); });
    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmSelEntrada::Utilizar);
    Filtra();
}

void TFrmSelEntrada::Filtra(bool bPelaChave)
{
    QString sql = QStringLiteral("SELECT CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_TOT_PROD, CM_TOT_ICMS_ST, CM_TOT_FRETE, CM_TOT_SEGURO, "
                                 "CM_TOT_OUTROS, CM_TOT_DESCONTO, CM_VAL_NF FROM TAB_CAD_NF WHERE CM_TEM_NFE = 'S'");
    QVariantList v;
    if (bPelaChave) {
        sql += QStringLiteral(" AND CM_CHV_NFE STARTING WITH ?");
        v << EdtChave->text().trimmed();
    } else {
        if (!ChkSemFiltro->isChecked()) {
            sql += QStringLiteral(" AND CM_DAT_NF BETWEEN ? AND ?");
            v << DtDe->date() << DtAte->date();
        }
        if (iCodFornec > 0) {
            sql += QStringLiteral(" AND CM_COD_FOR = ?");
            v << iCodFornec;
        }
    }
    sql += QStringLiteral(" ORDER BY CM_DAT_NF");
    m_codigos.clear();
    Grade->setRowCount(0);
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
        while (q.next()) {
            const int l = Grade->rowCount();
            Grade->insertRow(l);
            m_codigos << q.value(0).toInt();
            Grade->setItem(l, 0, new QTableWidgetItem(q.value(1).toString()));
            Grade->setItem(l, 1, new QTableWidgetItem(q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy"))));
            for (int c = 3; c <= 9; ++c)
                Grade->setItem(l, c - 1, new QTableWidgetItem(Texto::FormatFloat(QStringLiteral("#,##0.00"), q.value(c).toDouble())));
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    if (!m_codigos.isEmpty())
        Grade->setCurrentCell(0, 0);
}

void TFrmSelEntrada::mostraFornecedor()
{
    QVariantMap f;
    if (iCodFornec > 0) {
        try {
            f = Sql::PrimeiraLinha(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"),
                                   {iCodFornec});
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
    }
    EdtCodFornecedor->setText(iCodFornec > 0 ? QString::number(iCodFornec) : QString());
    EdtFornecedor->setText(f.value(QStringLiteral("CM_RAZ_SOC")).toString().trimmed());
    EdtCnpjFornecedor->setText(f.value(QStringLiteral("CM_CNPJ_FOR")).toString().trimmed());
}

void TFrmSelEntrada::Utilizar()
{
    const int l = Grade->currentRow();
    if (l < 0 || l >= m_codigos.size()) {
        m_p.Mensagens().Aviso(s("Nenhuma entrada selecionada."), kAviso);
        return;
    }
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_XML, CM_COD_FOR FROM TAB_CAD_NF WHERE CM_COD_NF = ?"),
                                    {m_codigos[l]});
        // The entry keeps the file's bytes (UTF-8, or an 8-bit file as it came).
        const QString xml = q.next() ? TNFeCompra::TextoDe(q.value(0).toByteArray()) : QString();
        if (xml.trimmed().isEmpty()) {
            m_p.Mensagens().Aviso(s("O XML da NF-e está vazio."), kAviso);
            return;
        }
        sXML = xml;
        iCodSelFornec = q.value(1).toInt();
        icodEntrada = m_codigos[l];
    } catch (const TErroBanco&) {
        m_p.Mensagens().Aviso(s("Falha ao carregar o XML da NF-e."), kAviso);
        return;
    }
    accept();
}
