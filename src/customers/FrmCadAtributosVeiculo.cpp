#include "customers/FrmCadAtributosVeiculo.h"

#include "customers/AtributosVeiculo.h"
#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadEspecificacoes);

namespace {

TFrmCadastroGrade::TOpcoes opcoes()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = true;
    o.bNovoNaSetaAbaixo = true;
    o.bNovoAoEntrarVazia = false;
    return o;
}

} // namespace

TFrmGradeAtributoVeiculo::TFrmGradeAtributoVeiculo(TDMPrincipal& principal, std::unique_ptr<TCadastro> cadastro,
                                               const TDefAtributoVeiculo& def, QWidget* pai)
    : TFrmCadastroGrade(principal, *cadastro, {{def.sNome, def.sTitulo}}, opcoes(), pai), m_dono(std::move(cadastro)), m_def(def)
{
    // A page of the window, not a window of its own.
    setWindowFlags(Qt::Widget);
    Abre();
    BtnTransferir = new QPushButton(s("Transferir para.. e excluir"), this);
    BtnTransferir->setObjectName(s("BtnTransferir"));
    LinhaBotoes->insertWidget(LinhaBotoes->count() - 1, BtnTransferir);
    connect(BtnTransferir, &QPushButton::clicked, this, &TFrmGradeAtributoVeiculo::BtnTransferirClick);
}

TFrmGradeAtributoVeiculo::~TFrmGradeAtributoVeiculo()
{
    // The grid and its model read the register; they go before it does.
    delete Grade;
    Grade = nullptr;
    delete Modelo;
    Modelo = nullptr;
}

void TFrmGradeAtributoVeiculo::BtnExcluirClick()
{
    Tenta([this] { AtributosVeiculo::Exclui(Cadastro(), m_def); });
}

void TFrmGradeAtributoVeiculo::BtnTransferirClick()
{
    TCadastro& c = Cadastro();
    if (c.Pendente() || c.Chave() < 0)
        return;
    const int iCodigo = c.Chave();
    const QString sNome = c.Valor(m_def.sNome).toString();
    Tenta([&] {
        if (AtributosVeiculo::ContaUso(m_p, m_def, iCodigo) == 0) {
            if (m_p.Mensagens().Pergunta(s("Essa especificação não está sendo utilizada, ou seja, não é necessário "
                                                   "transferir para nenhuma outra. Deseja apagar?"),
                                                 s("Aviso")))
                c.Exclui();
            return;
        }
        Janelas::AbreModal(s("TFrmSelEspecificacao"), m_p, this,
                           {{"iCodPK", iCodigo}, {"sTabela", m_def.sTabela}, {"sCampo", m_def.sNome},
                            {"sCampoCod", m_def.sChave}, {"sEspecific", sNome}, {"sTipo", m_def.sTabela}});
        c.Rele();
    });
}

void TFrmGradeAtributoVeiculo::reject()
{
    if (auto* janela = qobject_cast<QDialog*>(window()); janela && janela != this)
        janela->reject();
}

TFrmCadEspecificacoes::TFrmCadEspecificacoes(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmCadEspecificacoes"));
    setWindowTitle(s("CADASTRO DE ESPECIFICAÇÕES"));
    m_p.LigaPrevineFormHide(this);
    PgEspecificacoes = new QTabWidget(this);
    PgEspecificacoes->setObjectName(s("PgEspecificacoes"));
    static const char* const nomes[] = {"TabCores", "TabMotores", "TabCombustiveis", "TabTransmissoes"};
    const QList<TDefAtributoVeiculo>& tipos = AtributosVeiculo::Tipos();
    for (int i = 0; i < tipos.size(); ++i) {
        auto* aba = new TFrmGradeAtributoVeiculo(m_p, AtributosVeiculo::CriaCadastro(m_p, tipos[i]), tipos[i], PgEspecificacoes);
        aba->setObjectName(QString::fromLatin1(nomes[i]));
        PgEspecificacoes->addTab(aba, tipos[i].sAba);
        Abas << aba;
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PgEspecificacoes);
    resize(520, 460);
}

void TFrmCadEspecificacoes::reject()
{
    // Each tab with a pending change is asked about; a refused save keeps the window on it.
    for (TFrmGradeAtributoVeiculo* aba : std::as_const(Abas)) {
        bool pode = false;
        try {
            pode = aba->Cadastro().Fecha();
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
        if (!pode) {
            PgEspecificacoes->setCurrentWidget(aba);
            return;
        }
    }
    QDialog::reject();
}
