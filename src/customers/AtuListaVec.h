#pragma once
// Copying models of the maker's online older list into the local TAB_CAD_VEC: a model whose name
// is already there (in any case) is left alone; nothing local is changed or deleted. The work of
// TFrmAtuListaVec.
#include "online/FonteVeiculos.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TAtuListaVec {
public:
    TAtuListaVec(TDMPrincipal& principal, IFonteVeiculos& fonte);

    QString sTipo; // kind of the models to fetch ("CARRO", "MOTO", "TRUCK")
    int itot = 0;  // models added by the last "Atualizar"

    // Connects with the main module's online settings. False after the notice
    // "Não foi possível se comunicar com o servidor da Zavor. Tente novamente".
    bool Conecta();
    void Desconecta();

    // Connects and loads the online makers of kind sTipo, in name order; false after the notice.
    bool Filtra(QStringList& montadoras);
    // Reconnects and loads the models of that maker and kind, in model order; false after the notice.
    bool Modelos(const QString& montadora, QList<TModeloOnline>& modelos);

    // Adds the model to the local list unless its upper-cased name is there already; true when
    // it added it. Throws TErroBanco when the database refuses.
    bool AddVec(const QString& sModelo, const QString& sMontadora);

    // Called with each maker as it becomes current, with the models about to be copied.
    using Progresso = std::function<void(const QString& montadora, const QList<TModeloOnline>& modelos)>;
    // "Atualizar": the models of every ticked maker, in one unit of work, then
    // "Foram adicionados:N veículos.". False after its notice when nothing could be done.
    bool Atualiza(const QStringList& montadoras, const Progresso& progresso = {});

private:
    void carregaNomes();

    TDMPrincipal& m_p;
    IFonteVeiculos& m_fonte;
    QSet<QString> m_nomes; // upper-cased local model names, read once per run
    bool m_nomesLidos = false;
};
