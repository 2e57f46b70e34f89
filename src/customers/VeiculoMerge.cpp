#include "customers/VeiculoMerge.h"

#include "customers/ConsultaVeiculos.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {


using ConsultaVeiculos::Conta;

} // namespace

QString TVeiculoMerge::NomeTipo(const QString& sTipo)
{
    return sTipo == QLatin1String("TRUCK") ? s("CAMINHÃO") : sTipo;
}

bool TVeiculoMerge::semLinha(const TLinhaVeiculo* v)
{
    if (v)
        return false;
    m_p.Mensagens().Aviso(s("Nenhum veículo selecionado."), kAviso);
    return true;
}

bool TVeiculoMerge::apaga(const TLinhaVeiculo& v)
{
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        m_vs.ApagaVeiculo(v);
        uow.Confirma();
        m_p.Mensagens().Aviso(s("O veículo foi excluído com sucesso."), kAviso);
        return true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
}

bool TVeiculoMerge::Excluir(const TLinhaVeiculo* v)
{
    IMensagens& msg = m_p.Mensagens();
    if (semLinha(v))
        return false;
    if (m_vs.ContaUso(*v) >= 1) {
        msg.Aviso(s("Esse veículo já foi utilizado. Utilize a opção de \"transferir para... e excluir\""), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir o veículo: ") + v->sModelo + QLatin1Char(' ') + v->sVersao + QLatin1Char('.'), kPergunta))
        return false;
    return apaga(*v);
}

bool TVeiculoMerge::PrecisaTransferir(const TLinhaVeiculo* v)
{
    if (semLinha(v))
        return false;
    if (m_vs.ContaUso(*v) >= 1)
        return true;
    if (m_p.Mensagens().Pergunta(s("Esse veículo não está sendo utilizado, ou seja, não é necessário transferir para nenhum "
                                   "outro. Deseja apagá-lo?"),
                                 kAviso))
        apaga(*v);
    return false;
}

void TVeiculoMerge::TransfereSemPerguntar(const TLinhaVeiculo& origem, const TLinhaVeiculo& alvo)
{
    if (origem.iCodVersao == alvo.iCodVersao)
        throw TErroBanco(s("Um veículo não pode ser transferido para ele mesmo."));
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // The target may have gone since the list was read; moving uses onto it would lose them.
    if (Conta(db, s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = ?"), {alvo.iCodVersao}) == 0)
        throw TErroBanco(s("O veículo de destino não existe mais. Pesquise novamente."));

    // A version code alone names a version, so every customer vehicle of the source version moves,
    // whatever its maker and model copies say: one left behind would point at a deleted version.
    const QVariantList paraAlvo{alvo.iCodVersao, alvo.iCodModelo, alvo.iCodMontadora, origem.iCodVersao};
    ConsultaVeiculos::Executa(db, s("UPDATE TAB_CTR_CLI_VEC SET CM_COD_VERSAO = ?, CM_COD_MODELO = ?, CM_COD_MONTADORA = ? WHERE CM_COD_VERSAO = ?"),
            paraAlvo);
    ConsultaVeiculos::Executa(db, s("UPDATE TAB_APLICACAO SET CM_COD_VERSAO = ?, CM_COD_MODELO = ?, CM_COD_MONTADORA = ? WHERE CM_COD_VERSAO = ?"),
            paraAlvo);

    // Rows that name the source model or maker without the source version (any version, any
    // model) move only when APAGAVEICULO is about to delete that model or maker; otherwise they
    // stay valid where they are and moving them would change what they mean.
    const bool modeloEsvazia = Conta(db, s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_COD_MODELO = ? AND CM_COD_VERSAO <> ?"),
                                     {origem.iCodModelo, origem.iCodVersao})
        == 0;
    const bool montadoraEsvazia = modeloEsvazia && origem.iCodModelo != alvo.iCodModelo
        && Conta(db, s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO WHERE CM_COD_MONTADORA = ? AND CM_COD_MODELO <> ?"),
                 {origem.iCodMontadora, origem.iCodModelo})
            == 0;
    for (const char* tabela : {"TAB_CTR_CLI_VEC", "TAB_APLICACAO"}) {
        const QString t = QString::fromLatin1(tabela);
        if (modeloEsvazia && origem.iCodModelo != alvo.iCodModelo)
            ConsultaVeiculos::Executa(db, s("UPDATE %1 SET CM_COD_MODELO = ?, CM_COD_MONTADORA = ? WHERE CM_COD_MODELO = ?").arg(t),
                    {alvo.iCodModelo, alvo.iCodMontadora, origem.iCodModelo});
        if (montadoraEsvazia && origem.iCodMontadora != alvo.iCodMontadora)
            ConsultaVeiculos::Executa(db, s("UPDATE %1 SET CM_COD_MONTADORA = ? WHERE CM_COD_MONTADORA = ?").arg(t),
                    {alvo.iCodMontadora, origem.iCodMontadora});
    }
    // The source version goes: its vehicle rows of other kinds would be left pointing at nothing.
    ConsultaVeiculos::Executa(db, s("DELETE FROM TAB_VEICULOS WHERE CM_COD_VERSAO = ? AND CM_COD_VEICULO <> ?"),
                              {origem.iCodVersao, origem.iCodVeiculo});
    m_vs.ApagaVeiculo(origem);
    uow.Confirma();
}

bool TVeiculoMerge::Transfere(const TLinhaVeiculo& origem, const TLinhaVeiculo* alvo)
{
    IMensagens& msg = m_p.Mensagens();
    if (!alvo) {
        msg.Aviso(s("Nenhum veículo para ser selecionado."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Confirma a transferência do veículo?"), kPergunta))
        return false;
    try {
        TransfereSemPerguntar(origem, *alvo);
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
    // Logged once the merge is in: a merge that failed and was undone is not in the log.
    const QString de = (origem.sModelo + QLatin1Char(' ') + origem.sVersao).trimmed();
    m_p.RegistraLOG(s("TRANSFERIU E APAGOU VEICULO"), de + s(" para ") + alvo->sModelo + QLatin1Char(' ') + alvo->sVersao);
    msg.Informacao(s("Veículo transferido e excluído."), s("Informação"));
    return true;
}

bool TVeiculoMerge::ApagaTodos(const QString& sTipo, TResultado* resultado)
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja apagar todos os veículos do tipo: ") + NomeTipo(sTipo) + s(", não utilizados?"), kPergunta)
        || !msg.Pergunta(s("Essa operação pode levar algum tempo. Deseja continuar?"), kPergunta))
        return false;
    m_p.RegistraLOG(s("APAGOU TODOS VEICULOS"), sTipo);

    TResultado r;
    try {
        QSqlDatabase db = m_p.DBAUTO();
        TUnitOfWork uow(db);
        QList<TLinhaVeiculo> linhas;
        {
            QSqlQuery q(db);
            q.prepare(s("SELECT CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO FROM TAB_VEICULOS "
                        "WHERE CM_TIPO_VEICULO = ? ORDER BY CM_COD_VEICULO"));
            q.addBindValue(sTipo);
            Executa(q);
            while (q.next()) {
                TLinhaVeiculo v;
                v.iCodVeiculo = q.value(0).toInt();
                v.iCodMontadora = q.value(1).toInt();
                v.iCodModelo = q.value(2).toInt();
                v.iCodVersao = q.value(3).toInt();
                linhas.append(v);
            }
        }
        const QString sTotal = QString::number(linhas.size());
        for (int i = 0; i < linhas.size(); ++i) {
            if (i % 50 == 0)
                msg.Aguarde(s("Apagando veículos: %1 de %2").arg(i + 1).arg(sTotal));
            if (m_vs.ContaUso(linhas[i]) < 1) {
                m_vs.ApagaVeiculo(linhas[i]);
                ++r.iApagados;
            } else {
                ++r.iMantidos;
            }
        }
        uow.Confirma();
        msg.FimAguarde();
    } catch (const TErroBanco& e) {
        msg.FimAguarde();
        msg.Erro(e.Mensagem());
        return false;
    }
    if (resultado)
        *resultado = r;
    msg.Aviso(s("Foram apagados %1 veículos.\nNão foram apagados %2 veículos, pois esses já foram utilizados.")
                  .arg(r.iApagados)
                  .arg(r.iMantidos),
              kAviso);
    return true;
}
