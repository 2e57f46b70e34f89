#pragma once
// The bulk product runs of the clean-up window (TFrmVerifProd): zero the stock (manual exits and
// entries), delete or inactivate products. Each run acts on exactly the keys its caller listed
// (never on marks left in TAB_CAD_PROD), starts with the engine's backup of the database under
// the run's "Before" name, and is one transaction: a run that fails, or whose backup fails, or
// whose deletion is declined, changes nothing and says it did nothing.
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;

namespace VerifProd {

enum class TModo {
    ZeraTodos,    // every product of the catalogue
    ZeraLista,    // the listed products
    ApagaLista,   // the listed products, after "Deseja apagar os produtos?"
    ApagaSemMov,  // the no-movement list
    InativaSemMov // the no-movement list
};

// The backup's file name in the installation folder.
QString ArquivoCopia(TModo modo);
inline const QString kObsZera = QStringLiteral("LANÇAMENTO PARA ZERAR QTDE. EM ESTOQUE");

// Keys between windows: integer keys, each followed by ";".
QString TextoChaves(const QList<int>& chaves);
QList<int> LeChaves(const QString& sTexto);

struct TResultado {
    bool bFeito = false; // the run changed the database
    int iProdutos = 0;   // products zeroed (a row written), deleted or inactivated
};

// What the window shows while a run goes: its text, then each product reached of the total.
struct TProgresso {
    std::function<void(const QString& sTexto)> texto;
    std::function<void(int iFeitos, int iTotal)> passo;
    // The count beside "Total de produtos não utilizados:" (the deletion of a list).
    std::function<void(int iTotal)> contagem;
};

class TVerifProd {
public:
    explicit TVerifProd(TDMPrincipal& principal);
    // The "Before" copy: the engine's backup into that file; false with the engine's text in erro.
    std::function<bool(const QString& sArquivo, QString& erro)> FazBackup;

    TResultado Executa(TModo modo, const QList<int>& chaves, const TProgresso& progresso = {});

private:
    bool copia(TModo modo);
    TResultado zera(const QList<int>& chaves, const TProgresso& progresso);
    // Deletes (or inactivates) the keys in one unit of work.
    int aplica(const QList<int>& chaves, bool bInativa, const TProgresso& progresso);
    TDMPrincipal& m_p;
};

} // namespace VerifProd
