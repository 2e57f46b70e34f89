#include "access/Utilitarios.h"

#include "context/DMPrincipal.h"
#include "context/SenhaInt.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QByteArray>

TUtilitarios::TUtilitarios(TDMPrincipal& principal, RodaManut roda) : m_p(principal), m_roda(std::move(roda)) {}

const QList<TUtilitarios::TItem>& TUtilitarios::Itens()
{
    static const QList<TItem> itens = {
        {"Executar Todas", false, "", "Todas Manutencoes", ""},
        {"Ajuste versão dos veículos", true, "bZeroNaVersao", "Ajusta versão veículos", ""},
        {"Apagar OS sem número", true, "bOSSemNumero", "Apagar OS sem número", ""},
        {"Atualizar pasta schemas (NF-e)", false, "bAtualizaSchemasNFE", "Atualizar pasta schemas", ""},
        {"Atualizar Relatórios na pasta", false, "bAtualizaRave", "Atualizar relatórios na pasta", ""},
        {"Banco/Conta diferente do Recebimento", false, "bBancoCtaPgtVnd", "Banco/Conta diferente do recebimento", ""},
        {"Datas do sistema", false, "bDatas", "Datas do Sistema", ""},
        {"Itens da Entrada de Produtos", false, "", "Itens da Entrada de produtos", ""},
        {"Recalcular comissões", true, "bRecalcComissao", "Recalcular comissões", ""},
        {"Recalcular Estoque", false, "bManut", "Recalcular Estoque", ""},
        {"Recalcular valores do estoque", false, "brecalcProd", "Recalcular valores do estoque",
         "Essa operação vai recalcular os valores de custo, venda e venda 2 de seus produtos.\rÉ recomendavel efetuar um "
         "backup antes de realizar essa manutenção.\rDeseja realizar a MANUTENÇÃO agora?"},
        {"Recebimentos sem fatura", true, "bPgtSemFatura", "Recalcular sem fatura", ""},
        {"Relançar Tarifa/Desconto e Juros de boletos", true, "bRelancaTarifaJurosBoleto",
         "Relançar Juros/Tarifa/Desconto dos Boletos", ""},
        {"Re-Migrar aplicações", true, "bMigraAplicacaoSimples", "Remigrar aplicações", ""},
        {"Verificar OS/Vendas QUITADAS", false, "bVerificaQuitadas", "Verificar OS/VENDAS quitadas", ""},
    };
    return itens;
}

TUtilitarios::TDesfecho TUtilitarios::Executa(const QString& sTitulo)
{
    const TItem* item = nullptr;
    for (const TItem& i : Itens())
        if (s(i.sTitulo) == sTitulo)
            item = &i;
    if (!item)
        return TDesfecho::NaoExecutado;
    // A wrong or abandoned password, or No to the question, runs nothing and logs nothing.
    if (item->bSenha) {
        const TSenhaInt senha(m_p);
        if (!m_p.Mensagens().SenhaInt(m_p, senha))
            return TDesfecho::NaoExecutado;
    }
    if (*item->sPergunta && !m_p.Mensagens().Pergunta(s(item->sPergunta), kPergunta))
        return TDesfecho::NaoExecutado;
    const QString titulo = s(item->sTitulo);
    TDesfecho r = TDesfecho::Executado;
    if (titulo == s("Executar Todas")) {
        r = TDesfecho::ExecutarTodas;
    } else if (titulo == s("Itens da Entrada de Produtos")) {
        try {
            ApagaItensSemEntrada();
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
            return TDesfecho::Falhou;
        }
    } else if (!m_roda(s(item->sFlag))) {
        // The engine told why; a job that did not end is not logged as run.
        return TDesfecho::Falhou;
    }
    if (qstrcmp(item->sFlag, "bAtualizaSchemasNFE") == 0 || qstrcmp(item->sFlag, "bAtualizaRave") == 0)
        m_p.Mensagens().Aviso(s("Atualização dos arquivos concluída."), s("Avisa"));
    RegistraManut(s(item->sLog));
    return r;
}

TUtilitarios::TDesfecho TUtilitarios::ExecutaAtalho(const QString& sTecla)
{
    QString flag;
    if (sTecla == QLatin1String("Alt+T")) {
        m_p.RegistraLOG(s("MANUT DESFAZ TROCO"), s("ALT T EM UTILITARIOS"));
        flag = s("bDesfazTrocoMigracao");
    } else if (sTecla == QLatin1String("Alt+C")) {
        if (!m_p.Mensagens().Pergunta(s("Deseja executar a manutenção nas faturas de carteira migradas?"), kPergunta))
            return TDesfecho::NaoExecutado;
        m_p.RegistraLOG(s("MANUT CARTEIRA"), s("ALT C EM UTILITARIOS"));
        flag = s("bAjustaCarteira");
    } else {
        return TDesfecho::NaoExecutado;
    }
    return m_roda(flag) ? TDesfecho::Executado : TDesfecho::Falhou;
}

void TUtilitarios::RegistraManut(const QString& sTexto)
{
    const int chave = m_p.Incrementa(s("TAB_LOG_MANUT"), s("CM_COD_MANUT"));
    if (chave < 1)
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    const QString versao = TDMPrincipal::VersaoRotulo().section(s(": "), 1);
    ExecutaComando(m_p.DBAUTO(),
                   s("INSERT INTO TAB_LOG_MANUT (CM_COD_MANUT, CM_DATA, CM_HORA, CM_MANUT, CM_USR, CM_VERSAO) "
                     "VALUES (?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?)"),
                   {chave, sTexto.left(70), m_p.sLogado.left(150), versao.left(15)});
}

int TUtilitarios::ApagaItensSemEntrada()
{
    TUnitOfWork uow(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_ITE_NF I WHERE I.CM_COD_NF IS NOT NULL AND NOT EXISTS "
                                                 "(SELECT 1 FROM TAB_CAD_NF N WHERE N.CM_COD_NF = I.CM_COD_NF)"));
    uow.Confirma();
    return n;
}

bool TUtilitarios::ExecutaTodas()
{
    try {
        ApagaItensSemEntrada();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // One engine run per job, in this order; the first that fails ends the sequence (told).
    for (const char* f : {"bApagaOsNula", "bManut", "bDatas"})
        if (!m_roda(s(f)))
            return false;
    m_p.Mensagens().Informacao(s("Manutenção concluída com sucesso."), kInformacao);
    return true;
}
