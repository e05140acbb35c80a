#include "work/OpenWork.h"

#include "core/uBigIni.h"
#include "work/ChapterStore.h"
#include "work/ProjectProperties.h"

TOpenWork::TOpenWork()
    : Chapters(std::make_unique<ChapterStore>()),
      ProjectProperties(std::make_unique<TProjectProperties>())
{
}

TOpenWork::~TOpenWork() = default;
