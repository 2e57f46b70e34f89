#include "customers/AtuListaVec.h"

#include "customers/AtuTabelaVeiculos.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QSqlQuery>

namespace {

const QString kSemComunicacao = QStringLiteral("Não foi possível se comunicar com o servidor da Zavor. Tente novamente");
const QString kFalha = QStringLiteral("Falha ao atualizar. Tente novamente.");
const QString kEvento = QStringLiteral("ATUALIZAR LISTA DE VEICULOS");
// The local columns are narrower than the online ones: a longer text would make the engine
// refuse the run, so it is cut to fit.
constexpr int kTamVec = 50;
constexpr int kTamMontadora = 50;

} // namespace

TAtuListaVec::TAtuListaVec(TDMPrincipal& principal, IFonteVeiculos& fonte) : m_p(principal), m_fonte(fonte) {}

bool TAtuListaVec::Conecta()
{
    if (m_fonte.Conecta(TConexaoOnline::DoPrincipal(m_p)))
        return true;
    m_p.RegistraLOG(kEvento, m_fonte.Erro());
    m_p.Mensagens().Aviso(kSemComunicacao, QStringLiteral("Aviso"));
    return false;
}

void TAtuListaVec::Desconecta()
{
    m_fonte.Desconecta();
}

bool TAtuListaVec::Filtra(QStringList& montadoras)
{
    montadoras.clear();
    if (!Conecta())
        return false;
    if (m_fonte.MontadorasListaVec(sTipo, montadoras))
        return true;
    m_p.RegistraLOG(kEvento, m_fonte.Erro());
    m_p.Mensagens().Aviso(kSemComunicacao, QStringLiteral("Aviso"));
    return false;
}

bool TAtuListaVec::Modelos(const QString& montadora, QList<TModeloOnline>& modelos)
{
    modelos.clear();
    if (!Conecta())
        return false;
    if (m_fonte.ModelosListaVec(sTipo, montadora, modelos))
        return true;
    m_p.RegistraLOG(kEvento, m_fonte.Erro());
    m_p.Mensagens().Aviso(kSemComunicacao, QStringLiteral("Aviso"));
    return false;
}

void TAtuListaVec::carregaNomes()
{
    if (m_nomesLidos)
        return;
    m_nomes.clear();
    // Compared in Qt's upper case, which knows accented letters, rather than the engine's.
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_VEC FROM TAB_CAD_VEC WHERE CM_COD_VEC <> 0"));
    while (q.next())
        m_nomes.insert(q.value(0).toString().trimmed().toUpper());
    m_nomesLidos = true;
}

bool TAtuListaVec::AddVec(const QString& sModelo, const QString& sMontadora)
{
    carregaNomes();
    // Stored as the online list writes it; only the test compares upper-cased names.
    const QString modelo = sModelo.left(kTamVec);
    const QString nome = modelo.trimmed().toUpper();
    if (m_nomes.contains(nome))
        return false;
    TAtuTabelaVeiculos::InsereComChave(
        m_p, QStringLiteral("TAB_CAD_VEC"), QStringLiteral("CM_COD_VEC"),
        QStringLiteral("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (:CHAVE, :VEC, :MON)"),
        {{QStringLiteral("VEC"), modelo}, {QStringLiteral("MON"), sMontadora.left(kTamMontadora)}});
    m_nomes.insert(nome);
    ++itot;
    return true;
}

bool TAtuListaVec::Atualiza(const QStringList& montadoras, const Progresso& progresso)
{
    IMensagens& msg = m_p.Mensagens();
    if (montadoras.isEmpty()) {
        msg.Aviso(QStringLiteral("Nenhuma montadora selecionada"), QStringLiteral("Aviso"));
        return false;
    }
    itot = 0;
    m_nomesLidos = false;
    QString erro;
    try {
        if (!m_fonte.Conecta(TConexaoOnline::DoPrincipal(m_p)))
            throw TErroBanco(m_fonte.Erro());
        // One run is all its models or none, so a failure part-way leaves the list as it was.
        TUnitOfWork uow(m_p.DBAUTO());
        for (const QString& montadora : montadoras) {
            QList<TModeloOnline> modelos;
            if (!m_fonte.ModelosListaVec(sTipo, montadora, modelos))
                throw TErroBanco(m_fonte.Erro());
            if (progresso)
                progresso(montadora, modelos);
            for (const TModeloOnline& m : modelos)
                AddVec(m.sVeiculo, m.sMontadora);
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        erro = e.Mensagem();
    }
    m_nomesLidos = false;
    if (!erro.isEmpty()) {
        itot = 0;
        m_fonte.Desconecta();
        m_p.RegistraLOG(kEvento, erro);
        msg.Aviso(kFalha, QStringLiteral("Aviso"));
        return false;
    }
    msg.Informacao(QStringLiteral("Foram adicionados:") + QString::number(itot) + QStringLiteral(" veículos."),
                   QStringLiteral("Informação"));
    // A fresh connection for what the user does next in the window.
    m_fonte.Desconecta();
    m_fonte.Conecta(TConexaoOnline::DoPrincipal(m_p));
    return true;
}
