#include "ui/FrmPergVec.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TPergVec::TFim TPergVec::Confirma(bool bLeves, bool bPesados, bool bMotos, bool bNenhum)
{
    IMensagens& msg = m_p.Mensagens();
    if (!bLeves && !bPesados && !bMotos && !bNenhum) {
        msg.Informacao(QStringLiteral("É necessário selecionar ao menos uma opção."), QStringLiteral("Aviso"));
        return TFim::Fica;
    }
    if (bNenhum && !msg.Pergunta(QStringLiteral("Confirma a opção: NENHUM ?"), QStringLiteral("Pergunta")))
        return TFim::Fica;
    if (!msg.Pergunta(QStringLiteral("Confirma a seleção?"), QStringLiteral("Pergunta")))
        return TFim::Fica;

    try {
        // One transaction: a failure leaves the table and the flag as they were.
        TUnitOfWork uow(m_p.DBAUTO());
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("UPDATE TAB_VEICULOS SET CM_TIPO_VEICULO = 'CARRO' "
                                  "WHERE COALESCE(CM_TIPO_VEICULO, 'NULO') = 'NULO'"));
        if (bNenhum) {
            Executa(q, QStringLiteral("DELETE FROM TAB_VEICULOS"));
        } else {
            const struct {
                bool marcado;
                const char* tipo;
            } tipos[] = {{bLeves, "CARRO"}, {bMotos, "MOTO"}, {bPesados, "TRUCK"}};
            for (const auto& t : tipos) {
                if (t.marcado)
                    continue;
                q.prepare(QStringLiteral("DELETE FROM TAB_VEICULOS WHERE CM_TIPO_VEICULO = :TIPO"));
                q.bindValue(QStringLiteral(":TIPO"), QString::fromLatin1(t.tipo));
                Executa(q);
            }
        }
        Executa(q, QStringLiteral("UPDATE TAB_CON_FIG SET CM_PERG_VEC = 'N'"));
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return TFim::Falhou;
    }
    m_p.AbreCfgGer();
    msg.Informacao(QStringLiteral("Configurações iniciais definidas com sucesso."), QStringLiteral("Aviso"));
    return TFim::Confirmado;
}

TFrmPergVec::TFrmPergVec(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPergVec"));
    setWindowTitle(QStringLiteral("CONFIGURAÇÕES INICIAIS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    LblTexto = new QLabel(QStringLiteral("Selecione os tipos de veículo com os quais você trabalha"), this);
    LblTexto->setObjectName(QStringLiteral("LblTexto"));
    LblTexto->setWordWrap(true);
    auto caixa = [this](const char* nome, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    ChkLeves = caixa("ChkLeves", "Leves");
    ChkPesados = caixa("ChkPesados", "Pesados");
    ChkMotos = caixa("ChkMotos", "Motos");
    ChkNenhum = caixa("ChkNenhum", "Nenhum");
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnConfirmar->setDefault(true);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblTexto);
    for (QCheckBox* c : {ChkLeves, ChkPesados, ChkMotos, ChkNenhum})
        lay->addWidget(c);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirmar);
    lay->addLayout(botoes);

    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmPergVec::BtnConfirmarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmPergVec::BtnConfirmarClick()
{
    if (ChkNenhum->isChecked())
        for (QCheckBox* c : {ChkLeves, ChkPesados, ChkMotos})
            c->setChecked(false);
    switch (TPergVec(m_p).Confirma(ChkLeves->isChecked(), ChkPesados->isChecked(), ChkMotos->isChecked(),
                                   ChkNenhum->isChecked())) {
    case TPergVec::TFim::Fica:
        return;
    case TPergVec::TFim::Confirmado:
        done(QDialog::Accepted);
        return;
    case TPergVec::TFim::Falhou:
        // The flag stays "S": the question comes back at the next start.
        done(QDialog::Rejected);
        return;
    }
}

void TFrmPergVec::reject()
{
    m_p.Mensagens().Informacao(QStringLiteral("Utilize o botão: CONFIRMAR."), QStringLiteral("Aviso"));
}
